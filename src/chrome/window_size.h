#pragma once

#include <QSize>

class Settings;

// The saved window size is kept in twips.
constexpr int kTwipsPerPixel = 15;

// Writes the window's outer size in twips (15 per pixel), width then height. A failed write
// is not reported; the old values stay.
void saveWindowSize(Settings &settings, QSize outerPixels);
