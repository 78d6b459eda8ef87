/*
 * Maps a tone to a system colour: green for Good, orange for Fair, and red for Poor or any value
 * outside the enum.
 */
#include "views/common/ToneColour.h"

#include "views/common/Colors.h"

QColor toneColour(ProductiveTone tone)
{
    switch (tone) {
    case ProductiveTone::Good:
        return Colors::systemGreen();
    case ProductiveTone::Fair:
        return Colors::systemOrange();
    case ProductiveTone::Poor:
        break;
    }
    return Colors::systemRed();
}
