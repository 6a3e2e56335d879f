// The one message-box service of the program.
//
// Everything that asks the user something or tells him something goes through
// MsgBox(). The window layer installs a handler that shows a real modal box;
// tests install a MsgScript that answers from a queue and records every box.
// Styles and answers use the classic numeric message-box constants, so a
// style such as 49 (OK/Cancel + exclamation) reads the same everywhere.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgAnswer : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The application title, used when a box gives no title of its own.
inline constexpr const char* kAppTitle = "VQ68";

struct MsgRequest {
    std::string prompt;  // UTF-8
    int style = vbOKOnly;
    std::string title;   // UTF-8, never empty when it reaches a handler
};

using MsgHandler = std::function<int(const MsgRequest&)>;

// Shows a message box and returns the button pressed (vbOK ... vbNo).
// An empty title becomes the application title.
int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = std::string());

// Installs the handler that shows boxes; returns the previous one.
// With no handler installed every box is answered with its first button.
MsgHandler SetMsgHandler(MsgHandler handler);

// The buttons of a style, first (leftmost) first, as answers.
std::vector<int> MsgButtonsOf(int style);

// A scripted answer source for tests. While alive it is the handler; it
// records every request and answers from its queue, then with the style's
// first button when the queue is empty.
class MsgScript {
public:
    explicit MsgScript(std::vector<int> answers = {});
    ~MsgScript();
    MsgScript(const MsgScript&) = delete;
    MsgScript& operator=(const MsgScript&) = delete;

    void Push(int answer) { answers_.push_back(answer); }
    const std::vector<MsgRequest>& Asked() const { return asked_; }
    size_t Count() const { return asked_.size(); }
    std::string LastPrompt() const { return asked_.empty() ? std::string() : asked_.back().prompt; }
    void Clear() { asked_.clear(); }

private:
    std::deque<int> answers_;
    std::vector<MsgRequest> asked_;
    MsgHandler previous_;
};
