/*
 * Tests the skin artwork and how it is painted. This covers composing the window background from
 * pieces of strip 0, rounding the window's corners with a mask, the loaded strips and extra
 * pictures at scales 1 and 2, and the start-up faces of the title and tool buttons. The background
 * tests paint a template whose pixels encode their own coordinates, so each painted pixel traces
 * back to the template column and row it came from. The artwork tests load the real skin and check
 * sizes, colours, and that every face is inked and changes on hover.
 */
#include "chrome/button_faces.h"
#include "chrome/skin.h"
#include "chrome/skin_button.h"
#include "chrome/window_background.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <map>
#include <set>

namespace {

// A template whose every pixel names its own position: red = x, green = y.
QImage positionTemplate()
{
    // Same size as strip 0, so the background pieces map onto it. Blue is 0 everywhere, which lets
    // sourceOf tell template pixels from painted fill.
    QImage image(100, 133, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    return image;
}

// Decodes a painted pixel back to its template position. A nonzero blue, as in the grey fill,
// fails the check, and the point returned is then meaningless.
QPoint sourceOf(const QImage &painted, int x, int y)
{
    const QRgb pixel = painted.pixel(x, y);
    EXPECT_EQ(qBlue(pixel), 0) << "not from the template at " << x << "," << y;
    return {qRed(pixel), qGreen(pixel)};
}

// Over a stretched run of destination columns: which source columns it used, how often.
std::map<int, int> sourceColumns(const QImage &painted, int fromX, int toX, int y)
{
    // Counts how many destination pixels each source column covers, and checks that the columns
    // never go backwards, as a left-to-right stretch must.
    std::map<int, int> used;
    int previous = -1;
    for (int x = fromX; x < toX; ++x) {
        const int source = sourceOf(painted, x, y).x();
        EXPECT_GE(source, previous) << "columns out of order at " << x;
        previous = source;
        ++used[source];
    }
    return used;
}

} // namespace

TEST(PaintBackground, At737PixelsTheTopBandAndBottomEdgeStretchTheirOwnColumns)
{
    // At 737 wide the stretches don't divide evenly: 657 pixels over 20 columns is 32.85 each,
    // hence the 32 to 34 range below.
    const QSize client(737, 521);
    const QImage painted = composeBackground(positionTemplate(), client, windowBackgroundPieces(client));

    // Top band: 20 source columns 70..89 over 657 pixels from x 70, rows unstretched.
    for (int y : {0, 40, 87, 95}) {
        // The band runs from x 70 to 727, leaving the 10 columns 727 to 736 for the top-right
        // piece.
        const auto used = sourceColumns(painted, 70, 727, y);
        ASSERT_EQ(used.size(), 20u);
        EXPECT_EQ(used.begin()->first, 70);
        EXPECT_EQ(used.rbegin()->first, 89);
        for (const auto &[column, count] : used)
            EXPECT_TRUE(count == 32 || count == 33 || count == 34) << column << " used " << count;
        EXPECT_EQ(sourceOf(painted, 400, y).y(), y);
    }

    // Bottom edge: 30 source columns 35..64 over 667 pixels, rows 103..132.
    for (int row = 0; row < 30; row += 7) {
        // The last 30 rows, 491 to 520, come from template rows 103 to 132. The run from 35 to 702
        // spreads 30 columns over 667 pixels and leaves 35 columns for the right edge.
        const int y = client.height() - 30 + row;
        const auto used = sourceColumns(painted, 35, 702, y);
        ASSERT_EQ(used.size(), 30u);
        EXPECT_EQ(used.begin()->first, 35);
        EXPECT_EQ(used.rbegin()->first, 64);
        EXPECT_EQ(sourceOf(painted, 368, y).y(), 103 + row);
    }
}

TEST(PaintBackground, RightPiecesComeFromTheRightOfTheTemplate)
{
    const QSize client(737, 521);
    const QImage painted = composeBackground(positionTemplate(), client, windowBackgroundPieces(client));
    // Top-right piece: 10 columns from x 90; right edge: 35 columns from x 65.
    EXPECT_EQ(sourceOf(painted, 727, 50), QPoint(90, 50));
    EXPECT_EQ(sourceOf(painted, 736, 50), QPoint(99, 50));
    // Only the column is checked here; the row depends on the vertical stretch.
    EXPECT_EQ(sourceOf(painted, 702, 300), QPoint(65, sourceOf(painted, 702, 300).y()));
    EXPECT_EQ(sourceOf(painted, 736, 300).x(), 99);
    // Down the side, the right edge stretches template rows 96 to 102 over the window's middle.
    EXPECT_GE(sourceOf(painted, 736, 300).y(), 96);
    EXPECT_LE(sourceOf(painted, 736, 300).y(), 102);
    // Corners lie over the edges, the top pieces over the tops of the side edges.
    EXPECT_EQ(sourceOf(painted, 0, 491), QPoint(0, 103));
    EXPECT_EQ(sourceOf(painted, 736, 520), QPoint(99, 132));
    EXPECT_EQ(sourceOf(painted, 0, 95), QPoint(0, 95));
    EXPECT_EQ(sourceOf(painted, 736, 95), QPoint(99, 95));
    // The inner area keeps the background colour.
    EXPECT_EQ(painted.pixel(368, 300), qRgb(224, 224, 224));
    EXPECT_EQ(painted.pixel(35, 96), qRgb(224, 224, 224));
}

TEST(ApplyWindowRegion, CornersAreRounded)
{
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(737, 521);
    applyWindowRegion(&window);
    const QRegion mask = window.mask();
    // Right and bottom pixel indices of a 737 by 521 window.
    const int r = 736;
    const int b = 520;
    // At each corner, the corner pixel and its two neighbours along the edges are cut, while the
    // diagonal neighbour and the pixels two along are kept, so each rounding removes three pixels.
    for (const QPoint cut : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(r, 0), QPoint(r - 1, 0),
                             QPoint(r, 1), QPoint(0, b), QPoint(1, b), QPoint(0, b - 1), QPoint(r, b),
                             QPoint(r - 1, b), QPoint(r, b - 1)})
        EXPECT_FALSE(mask.contains(cut)) << cut.x() << "," << cut.y();
    for (const QPoint kept : {QPoint(2, 0), QPoint(1, 1), QPoint(0, 2), QPoint(r - 2, 0), QPoint(r - 1, 1),
                              QPoint(r, 2), QPoint(r, b - 2), QPoint(r - 1, b - 1), QPoint(2, b), QPoint(368, 260)})
        EXPECT_TRUE(mask.contains(kept)) << kept.x() << "," << kept.y();
}

TEST(WindowBackground, PaintBackgroundRecomposesAndReshapes)
{
    Skin skin;
    skin.load(0);
    QWidget window;
    window.resize(800, 600);
    WindowBackground background(&window);
    // Paints from the real strip 0 at the window's size and also applies the mask to the window.
    background.paint(skin.strip(0), window.size());
    EXPECT_EQ(background.image().size(), QSize(800, 600));
    // The logo sits in the top-left piece; the stretched top band carries none of it.
    EXPECT_EQ(background.image().pixel(14, 14), skin.strip(0).pixel(14, 14));
    // Window x 400 lies in the stretched band and here takes template column 80, one of the band's
    // columns 70 to 89.
    EXPECT_EQ(background.image().pixel(400, 14), skin.strip(0).pixel(80, 14));
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(400, 300)));
}

TEST(SkinArtwork, StripsHaveTheirSizesAndTheTemplateItsColours)
{
    Skin skin;
    ASSERT_EQ(skin.load(0), kSkinStripCount);
    for (int i = 0; i < kSkinStripCount; ++i)
        EXPECT_EQ(skin.strip(i).size(), skinStripSize(i)) << i;

    const QImage &t = skin.strip(0);
    // The alpha byte is masked off so only colour is compared. The outermost pixel on the left,
    // right and bottom has one colour, and the second pixel in from the left and top has another.
    EXPECT_EQ(t.pixel(0, 50) & 0xFFFFFF, qRgb(41, 165, 203) & 0xFFFFFF);
    EXPECT_EQ(t.pixel(99, 120) & 0xFFFFFF, qRgb(41, 165, 203) & 0xFFFFFF);
    EXPECT_EQ(t.pixel(50, 132) & 0xFFFFFF, qRgb(41, 165, 203) & 0xFFFFFF);
    EXPECT_EQ(t.pixel(1, 50) & 0xFFFFFF, qRgb(197, 234, 252) & 0xFFFFFF);
    EXPECT_EQ(t.pixel(50, 1) & 0xFFFFFF, qRgb(197, 234, 252) & 0xFFFFFF);
    // Allows 3 per channel where the gradient's ends are compared.
    auto near = [](QRgb a, QColor b) {
        return std::abs(qRed(a) - b.red()) <= 3 && std::abs(qGreen(a) - b.green()) <= 3 &&
               std::abs(qBlue(a) - b.blue()) <= 3;
    };
    EXPECT_TRUE(near(t.pixel(50, 2), QColor(40, 183, 227)));
    EXPECT_TRUE(near(t.pixel(50, 130), QColor(189, 232, 249)));
    // A dark rule on row 87 and a light one on row 106, each darker or lighter than its rows.
    EXPECT_LT(qGray(t.pixel(50, 87)), qGray(t.pixel(50, 86)) - 20);
    EXPECT_GT(qGray(t.pixel(50, 106)), qGray(t.pixel(50, 105)) + 20);
    // The logo is warm where the gradient is blue.
    const QRgb logo = t.pixel(9, 18);
    EXPECT_GT(qRed(logo), qBlue(logo) + 60);
}

TEST(SkinArtwork, AtScaleTwoTheSameArtHasTwiceThePixelsAtTheSameLogicalSizes)
{
    Skin one, two;
    // Scale 2 loads the same strips at twice the pixels, marked with a device pixel ratio of 2.
    one.load(0, 1);
    ASSERT_EQ(two.load(0, 2), kSkinStripCount);
    for (int i = 0; i < kSkinStripCount; ++i) {
        EXPECT_EQ(two.strip(i).size(), skinStripSize(i) * 2) << i;
        EXPECT_EQ(two.strip(i).devicePixelRatio(), 2) << i;
    }
    // Borders, rules and gradient rows cover both pixels of each of theirs; the logo is drawn
    // again, finer than the small one enlarged.
    const QImage &t1 = one.strip(0), &t2 = two.strip(0);
    for (QPoint at : {QPoint(0, 50), QPoint(1, 50), QPoint(99, 120), QPoint(50, 40), QPoint(50, 87), QPoint(50, 106)}) {
        // Both device pixels of each logical pixel, at twice the point and one step diagonally on,
        // must equal the scale-1 pixel.
        EXPECT_EQ(t2.pixel(at * 2), t1.pixel(at)) << at.x() << "," << at.y();
        EXPECT_EQ(t2.pixel(at * 2 + QPoint(1, 1)), t1.pixel(at)) << at.x() << "," << at.y();
    }
    // Compares the logo region at scale 2 with the scale-1 logo enlarged by plain scaling.
    EXPECT_NE(t2.copy(14, 18, 32, 24), t1.copy(7, 9, 16, 12).scaled(32, 24));

    const Face minimise = *restFace({SkinButtonId::Title, 0}, {});
    // Cutting at scale 2 keeps the cell's logical size while the image holds device pixels. So
    // face pixel (20, 20) is the strip pixel at twice the cell's top-left plus (20, 20).
    const QImage face = two.cut(minimise);
    EXPECT_EQ(face.deviceIndependentSize(), QSizeF(minimise.cell.size()));
    EXPECT_EQ(face.pixel(20, 20), two.strip(minimise.strip).pixel(minimise.cell.topLeft() * 2 + QPoint(20, 20)));

    // The window background: the same pieces in the same logical places, twice the pixels.
    const QSize client(737, 521);
    const QImage b1 = composeBackground(t1, client, windowBackgroundPieces(client));
    const QImage b2 = composeBackground(t2, client, windowBackgroundPieces(client));
    // Composed from the scale-2 strip, the background has twice the client's pixels but the
    // client's logical size.
    EXPECT_EQ(b2.size(), client * 2);
    EXPECT_EQ(b2.deviceIndependentSize(), QSizeF(client));
    for (QPoint at :
         {QPoint(0, 50), QPoint(400, 10), QPoint(400, 87), QPoint(736, 60), QPoint(400, 494), QPoint(400, 520)})
        EXPECT_EQ(b2.pixel(at * 2), b1.pixel(at)) << at.x() << "," << at.y();
}

TEST(SkinArtwork, EveryFaceIsDrawnAndLightsUpOnHover)
{
    Skin skin;
    skin.load(0);
    // Each button with the states it can show: the tools and button 4 vary the toggle, and button
    // 1 varies the maximised flag.
    const std::pair<SkinButtonId, std::vector<ButtonFaceState>> buttons[] = {
        {{SkinButtonId::Title, 0}, {{}}},
        {{SkinButtonId::Title, 1}, {{false, {}}, {true, {}}}},
        {{SkinButtonId::Title, 2}, {{}}},
        {{SkinButtonId::Title, 4}, {{false, false}, {false, true}}},
        {{SkinButtonId::Title, 5}, {{}}},
        {{SkinButtonId::Title, 6}, {{}}}, {{SkinButtonId::Title, 7}, {{}}}, {{SkinButtonId::Title, 8}, {{}}},
        {{SkinButtonId::Title, 9}, {{}}}, {{SkinButtonId::Title, 3}, {{}}},
        {{SkinButtonId::Tool, 0}, {{false, false}, {false, true}}},
        {{SkinButtonId::Tool, 1}, {{}}},
        {{SkinButtonId::Tool, 2}, {{false, false}, {false, true}}},
        {{SkinButtonId::Tool, 3}, {{}}}, {{SkinButtonId::Tool, 4}, {{}}}, {{SkinButtonId::Tool, 5}, {{}}},
        {{SkinButtonId::Tool, 6}, {{}}},
        {{SkinButtonId::Tool, 7}, {{false, true}, {false, false}}},
        {{SkinButtonId::Tool, 8}, {{}}},
    };
    for (const auto &[id, states] : buttons) {
        std::set<size_t> restKeys;
        for (const ButtonFaceState &state : states) {
            const QImage rest = skin.cut(*restFace(id, state));
            const QImage hover = skin.cut(*hoverFace(id, state));
            ASSERT_FALSE(rest.isNull()) << id.objectName().toStdString();
            int inked = 0;
            int changed = 0;
            for (int y = 0; y < rest.height(); ++y)
                for (int x = 0; x < rest.width(); ++x) {
                    // Counts mostly opaque pixels at rest, and pixels that differ on hover.
                    inked += qAlpha(rest.pixel(x, y)) > 128;
                    changed += rest.pixel(x, y) != hover.pixel(x, y);
                }
            const int area = rest.width() * rest.height();
            // At least one pixel in 40 must be inked and one in 5 must change, so a blank face or
            // a near-identical hover cell fails.
            EXPECT_GT(inked, area / 40) << id.objectName().toStdString() << " blank at rest";
            EXPECT_GT(changed, area / 5) << id.objectName().toStdString() << " barely lit";
            // Hashes the rest image's bytes so that identical faces collapse into one entry of the
            // set.
            restKeys.insert(qHashBits(rest.constBits(), rest.sizeInBytes()));
        }
        // Each state of a toggling button has a face of its own.
        EXPECT_EQ(restKeys.size(), states.size()) << id.objectName().toStdString();
    }
    // Selected tabs differ from resting ones.
    for (int npc : {6, 7, 8, 9, 3}) {
        const SkinButtonId tab{SkinButtonId::Title, npc};
        EXPECT_NE(skin.cut(*selectedTabFace(tab)), skin.cut(*restFace(tab, {})));
    }
}

TEST(SkinArtwork, MissingSkinKeepsTheLoadedStrips)
{
    Skin skin;
    // Skin 1 loads no strips, and with nothing loaded before, strip 0 is a null image.
    EXPECT_EQ(skin.load(1), 0);
    EXPECT_TRUE(skin.strip(0).isNull());
    skin.load(0);
    // A failed load keeps the strips already loaded, and an index past the strips returns a null
    // image.
    const QImage before = skin.strip(6);
    EXPECT_EQ(skin.load(1), 0);
    EXPECT_EQ(skin.strip(6), before);
    EXPECT_TRUE(skin.strip(13).isNull());
}

TEST(SkinArtwork, OtherPictures)
{
    // Each extra picture with its logical size.
    const std::pair<const char *, QSize> pictures[] = {{SkinPictures::kRetry, {204, 153}},
                                                       {SkinPictures::kBullet, {6, 6}},
                                                       {SkinPictures::kAdClose, {11, 11}},
                                                       {SkinPictures::kRecommendClose, {51, 21}}};
    for (const auto &[resource, size] : pictures) {
        EXPECT_EQ(QImage(resource).size(), size) << resource;
        EXPECT_EQ(skinPicture(resource).deviceIndependentSize(), QSizeF(size)) << resource;
        // Drawn again at twice the pixels for a screen scaled by 2, the same picture in its middle.
        QString twiceName = resource;
        // The 2x file name puts @2x before the extension.
        twiceName.insert(twiceName.lastIndexOf('.'), "@2x");
        const QImage once(resource), twice(twiceName);
        EXPECT_EQ(twice.size(), size * 2) << resource;
        const QPoint middle(size.width() / 2, size.height() / 2);
        // The middle pixels' alpha must agree within 64.
        EXPECT_LE(std::abs(qAlpha(twice.pixel(middle * 2)) - qAlpha(once.pixel(middle))), 64) << resource;
    }
    const QIcon icon = programIcon();
    // The program icon carries seven sizes and yields a 32 by 32 pixmap.
    EXPECT_EQ(icon.availableSizes().size(), 7);
    EXPECT_FALSE(icon.pixmap(32, 32).isNull());
}

TEST(PaintButtonFaces, StartUpFacesWhateverTheToolsToggles)
{
    Skin skin;
    skin.load(0);
    QWidget window;
    // The window is maximised before painting, so the maximise button must show its restore face.
    window.setWindowState(Qt::WindowMaximized);
    SkinButtons buttons;
    for (int i = 0; i < 10; ++i)
        buttons.titleButtons[i] = new SkinButton(skin, {SkinButtonId::Title, i}, &window);
    for (int i = 0; i < 9; ++i)
        buttons.tools[i] = new SkinButton(skin, {SkinButtonId::Tool, i}, &window);
    // Pinned, paused, muted, info pane shown.
    for (SkinButton *toggle : {buttons.titleButtons[4], buttons.tools[0], buttons.tools[2], buttons.tools[7]})
        toggle->setToggled(true);
    buttons.tools[5] = nullptr; // a missing button is passed over

    // The start-up faces follow button 4's pin toggle but not the tools' toggles. Pause, mute and
    // tool 7 all show their toggle-off rest cells, tool 7's on row 26.
    paintButtonFaces(buttons);
    auto shows = [&](SkinButton *b, Face f) { return b->faceImage() == skin.cut(f); };
    EXPECT_TRUE(shows(buttons.titleButtons[1], {4, QRect(0, 0, 24, 19)}));   // restore, maximised
    EXPECT_TRUE(shows(buttons.titleButtons[4], {5, QRect(42, 0, 21, 19)}));  // pinned
    EXPECT_TRUE(shows(buttons.titleButtons[5], {1, QRect(21, 0, 24, 19)}));  // menu
    EXPECT_TRUE(shows(buttons.titleButtons[6], {7, QRect(0, 0, 65, 57)}));   // catalogue selected
    EXPECT_TRUE(shows(buttons.titleButtons[3], {6, QRect(260, 0, 65, 57)})); // music at rest
    EXPECT_TRUE(shows(buttons.tools[0], {11, QRect(0, 0, 45, 25)}));  // pause
    EXPECT_TRUE(shows(buttons.tools[2], {11, QRect(0, 25, 45, 25)})); // mute
    EXPECT_TRUE(shows(buttons.tools[7], {12, QRect(0, 26, 26, 26)})); // show arrow
    EXPECT_TRUE(shows(buttons.tools[8], {3, QRect(0, 0, 55, 20)}));
    // After painting, tool 8 has its cell's size.
    EXPECT_EQ(buttons.tools[8]->size(), QSize(55, 20));
}
