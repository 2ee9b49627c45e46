#pragma once
// Reads every file the game reads at start, from the working folder, with the
// game's own readers, then applies the rules of check/check_rules.h.

struct FolderFindings {
    int errors = 0;    // the game would draw it wrong or cannot use it
    int warnings = 0;  // it will look or run worse
};

// Prints one line for each finding, "error: FILE: ..." or "warning: FILE:
// ..." (the game's own message for a file it would refuse), and returns how
// many of each there were.
FolderFindings check_folder();
