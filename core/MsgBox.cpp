/*
 * Keeps the single message-box handler in a function-local static and sends every MsgBox call to
 * it, or answers with the style's first button when none is installed. MsgScript installs itself
 * on construction and restores the handler it replaced on destruction, so nested scripts must end
 * in reverse order of creation.
 */
#include "core/MsgBox.h"

#include <utility>

namespace {
MsgHandler& Handler()
{
    // Built on first use, so a box raised during another file's static initialisation still finds
    // it.
    static MsgHandler handler;
    return handler;
}
}  // namespace

std::vector<int> MsgButtonsOf(int style)
{
    // Masking with 7 keeps the button group and ignores the icon and default-button bits. For
    // example, 49 & 7 = 1 gives OK, Cancel; groups 6 and 7 fall to OK alone.
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MsgBox(const std::string& prompt, int style, const std::string& title)
{
    MsgRequest req{prompt, style, title.empty() ? std::string(kAppTitle) : title};
    MsgHandler& h = Handler();
    // For example, style 4 with no handler returns vbYes (6).
    if (!h)
        return MsgButtonsOf(style).front();
    return h(req);
}

MsgHandler SetMsgHandler(MsgHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

MsgScript::MsgScript(std::vector<int> answers) : answers_(answers.begin(), answers.end())
{
    // The lambda captures this, which is why MsgScript cannot be copied.
    previous_ = SetMsgHandler([this](const MsgRequest& req) {
        asked_.push_back(req);
        if (answers_.empty())
            return MsgButtonsOf(req.style).front();
        int a = answers_.front();
        answers_.pop_front();
        return a;
    });
}

MsgScript::~MsgScript()
{
    SetMsgHandler(std::move(previous_));
}
