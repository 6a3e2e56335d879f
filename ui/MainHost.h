// What the dialogs need of the main window: the window to open over, the
// channel grid to redraw, the setting-group tree to rebuild and the hidden
// tone lists. The main window registers itself here when it is created and
// withdraws when it goes; dialogs that open without one (tests, printing
// forms loaded hidden) get nullptr and do without.
#pragma once

class QComboBox;
class QWidget;

class MainHost {
public:
    // The main window itself, as the parent of a dialog.
    virtual QWidget* HostWidget() = 0;
    // Closes every in-place editor of the grids without storing anything.
    virtual void CloseGridEditors() = 0;
    // Caption, every row of the channel grid from the channel list, then the tree.
    virtual void ReShowListByData() = 0;
    // Redraws row rRow of grid rIndex (0 the channel grid, 2 the FM grid).
    virtual void ReShowGrid(int rIndex, int rRow, int rCol) = 0;
    // Rebuilds the setting-group tree and the data-file filter.
    virtual void LoadShowTree() = 0;
    // The hidden list of the tone table in place (off, CTCSS tones, DCS codes).
    virtual QComboBox* ToneDisplayList() = 0;
    // The hidden list of the 51 CTCSS tones.
    virtual QComboBox* CtcssDisplayList() = 0;

protected:
    ~MainHost() = default;
};

// The main window in place, or nullptr.
MainHost* Host();
void SetHost(MainHost* host);
