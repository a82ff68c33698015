#pragma once
// The application's wait cursor, counted in levels as the screens begin and
// end it around long work. UI thread only.
class WaitCursor {
public:
    static void Begin();
    // Ends one level; nothing when none is shown.
    static void End();
    static int Level();
};
