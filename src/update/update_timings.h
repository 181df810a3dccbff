#pragma once

// The delays of the version check, in milliseconds. The client keeps these defaults; the main
// window is given them when it is built (tests give shorter ones).
struct UpdateTimings {
    int check = 6000;       // main window loaded → version check (the main window's version timer)
    int fetchLimit = 10000; // the whole transfer of the version file
    int adWindow = 5000;    // check → ad window (the main window's ad timer)
};
