// The program folder: the folder of the running executable. It holds
// language/, Init/, Setting.ini, BatchFun.ini and TestData.ini; Version.ini
// lies in its parent. Start-up sets it; tests point it at a folder of their own.
#pragma once

#include <string>

void SetAppPath(const std::string& folder);  // no trailing separator needed
const std::string& AppPath();                // without a trailing separator
// AppPath() + "/" + name
std::string AppFile(const std::string& name);
