// Rules of the channel grid's in-place editing that do not depend on the
// window: which cells the band variant locks and which rows the Delete key
// keeps.
#pragma once

// True when the cell editor of column col cannot be opened for band variant
// bandNo: receive and transmit frequency, bandwidth and power are locked for
// 15 to 19, the step for 15 and 17 to 19; factory test mode lifts every lock.
bool GridColumnLocked(int col, int bandNo, bool factoryTestMode);

// True when the Delete key keeps the channel of this row for band variant
// bandNo (the fixed channels of the PMR, GMRS and UHF CB plans), whatever the
// factory test mode.
bool DeleteProtectedRow(int bandNo, int row);
