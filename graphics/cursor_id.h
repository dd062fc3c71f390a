#pragma once
// Cursor numbers with colour twins. A cursor resource below 32000 with an odd number has a colour twin at
// the next number; numbers from 32000 up are system cursors (see the framework's cursor numbers).

// The process-wide colour-cursor preference. The document manager owns it (its UseColorCursors
// preference sets it when preferences load); until then it is off.
void SetUseColorCursors(bool on);
bool GetUseColorCursors();

inline constexpr int FirstSystemCursorId = 32000;

// The twin (id + 1) of an odd id below 32000 when colour cursors are on; every other id unchanged.
int GetCursorId(int id);
