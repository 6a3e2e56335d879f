#include "core/DataFile.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/RecordDefaults.h"
#include "printing/PrintTexts.h"
#include "tests/core/DocState.h"
#include "tests/gui/PrintFixture.h"
#include "tests/gui/ProgramFolder.h"
#include <iostream>

namespace {
struct SectionTest : ::testing::Test, PrintFixtureBase {
    TempProgramFolder folder;
    void SetUp() override
    {
        ResetDocState(folder.Path().string());
        InitPrintLanguageText();
        InitNewData();
        ModelType = "VQ_68UV";
    }
    void Dump()
    {
        for (int page = 1; page <= rec.Pages(); ++page) {
            std::cout << "== page " << page << " " << rec.Footer(page) << "\n";
            for (auto& r : rec.Rows(page)) std::cout << r << "\n";
        }
    }
};
TEST_F(SectionTest, Dump)
{
    MakeChannels({7, 2, 501});
    Prt_UHFChannel(P());
    Prt_Option(P());
    Prt_CommBook(P());
    Prt_EMG(P());
    Prt_Alert(P());
    Dump();
}
}
