/*
 * Saves the window's outer size in the settings after converting it from pixels to twips.
 */
#include "chrome/window_size.h"

#include "settings/settings.h"

void saveWindowSize(Settings &settings, QSize outerPixels)
{
    settings.saveSizeTwips(outerPixels * kTwipsPerPixel);
}
