// The raster screen: rectangles as pixels, window contexts, the rules of
// the drawing resources, PNG files, and the console host drawing on it.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <thread>

#include "wendro/cmpg.h"
#include "wendro/console_host.h"
#include "wendro/raster_screen.h"

namespace wendro {
namespace {

constexpr int32_t kDesktop = RasterScreen::kDesktopColour;
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;
// Colours hold red in the lowest byte and blue in the highest, so red is 0x0000FF and not
// 0xFF0000.
constexpr int32_t kRed = 0x0000FF;

struct Probe {
  int32_t x, y, colour;
};

// The position is printed with each mismatch because all probes share the same source line. A
// probe outside the screen expects -1.
void ExpectPixels(const RasterScreen& screen, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) {
    EXPECT_EQ(screen.Pixel(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
  }
}

TEST(RasterScreen, RectangleIsOutlinedWithThePenAndFilledWithTheBrush) {
  RasterScreen screen(40, 30);
  DeviceContext dc = screen.GetDC(0);
  ASSERT_NE(dc, 0);
  // The right and bottom edges are not part of the rectangle: 20 to 24 covers pixels 20 to 23,
  // with the outline on 20 and 23 and the brush on 21 and 22.
  screen.Rectangle(dc, 20, 20, 24, 24);  // the stock brush: white
  GdiObject red = screen.CreateSolidBrush(kRed);
  GdiObject stock = screen.SelectObject(dc, red);
  EXPECT_NE(stock, 0);
  // The corners are put in order first, giving x from 5 to 14 and y from 5 to 9. The pixel at (15,
  // 10) is therefore untouched although it was named as a corner.
  EXPECT_TRUE(screen.Rectangle(dc, 15, 10, 5, 5));  // corners in either order
  ExpectPixels(screen, {
                           {20, 20, kBlack},
                           {21, 21, kWhite},
                           {22, 22, kWhite},
                           {23, 23, kBlack},
                           {24, 24, kDesktop},
                           {5, 5, kBlack},
                           {10, 5, kBlack},
                           {5, 7, kBlack},
                           {14, 9, kBlack},
                           {15, 10, kDesktop},
                           {14, 8, kBlack},
                           {6, 6, kRed},
                           {13, 8, kRed},
                           {4, 4, kDesktop},
                           {-1, 0, -1},
                           {40, 0, -1},
                       });
  // The stock brush has to go back before the red one can be deleted, as a selected brush is
  // refused.
  EXPECT_EQ(screen.SelectObject(dc, stock), red);
  EXPECT_TRUE(screen.DeleteObject(red));
  EXPECT_TRUE(screen.ReleaseDC(0, dc));
}

TEST(RasterScreen, ThinAndEmptyRectangles) {
  RasterScreen screen(10, 10);
  DeviceContext dc = screen.GetDC(0);
  screen.Rectangle(dc, 1, 1, 1, 5);  // no width: nothing
  screen.Rectangle(dc, 3, 1, 4, 5);  // one pixel wide: all outline
  // The column covers y from 1 to 4, so (3, 4) is its last pixel and (3, 5) is already outside.
  ExpectPixels(screen, {{1, 1, kDesktop}, {3, 1, kBlack}, {3, 4, kBlack}, {3, 5, kDesktop}});
  screen.ReleaseDC(0, dc);
}

TEST(RasterScreen, AWindowContextDrawsFromTheWindowCornerInsideIt) {
  RasterScreen screen(60, 60);
  ASSERT_TRUE(screen.AddWindow(7, Rect{20, 20, 30, 30}));
  DeviceContext dc = screen.GetDC(7);
  GdiObject red = screen.CreateSolidBrush(kRed);
  GdiObject stock = screen.SelectObject(dc, red);
  // Window coordinates are moved by the corner at (20, 20), so this covers 15 to 29 on the screen.
  // The top and left outlines fall outside the window and are clipped, which is why (20, 20) shows
  // the brush and only the right and bottom edges are black.
  screen.Rectangle(dc, -5, -5, 10, 10);
  ExpectPixels(screen, {{19, 19, kDesktop},
                        {15, 15, kDesktop},
                        {20, 20, kRed},
                        {28, 28, kRed},
                        {29, 29, kBlack},
                        {29, 20, kBlack},
                        {30, 30, kDesktop}});
  // Coordinates at the ends of 32 bits neither overflow nor escape the clip.
  screen.Rectangle(dc, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  // Adding the window's corner to INT32_MAX would not fit in 32 bits. The whole outline now lies
  // beyond the window, so (29, 29), black a moment ago, must have turned red.
  ExpectPixels(screen, {{19, 25, kDesktop}, {20, 25, kRed}, {29, 29, kRed}, {30, 25, kDesktop}});
  screen.SelectObject(dc, stock);
  screen.DeleteObject(red);
  // A release for the wrong window must leave the context alive, or the correct one on the next
  // line would fail.
  EXPECT_FALSE(screen.ReleaseDC(0, dc)) << "released for another window";
  EXPECT_TRUE(screen.ReleaseDC(7, dc));
}

TEST(RasterScreen, FillRectPaintsWithoutAnOutline) {
  RasterScreen screen(20, 20);
  ASSERT_TRUE(screen.AddWindow(3, Rect{10, 10, 20, 20}));
  DeviceContext dc = screen.GetDC(3);
  GdiObject red = screen.CreateSolidBrush(kRed);
  // The brush is passed in and never selected into the context. The area covers x from 10 to 11
  // and y from 10 to 12, with red right up to its edges.
  EXPECT_TRUE(screen.FillRect(dc, Rect{0, 0, 2, 3}, red));
  EXPECT_FALSE(screen.FillRect(dc, Rect{0, 0, 2, 3}, 999)) << "no such brush";
  ExpectPixels(
      screen,
      {{10, 10, kRed}, {11, 12, kRed}, {12, 12, kDesktop}, {11, 13, kDesktop}, {9, 10, kDesktop}});
  screen.DeleteObject(red);
  screen.ReleaseDC(3, dc);
}

TEST(RasterScreen, ResourcesFollowTheWindowSystemRules) {
  RasterScreen screen(10, 10);
  EXPECT_FALSE(screen.AddWindow(0, Rect{0, 0, 5, 5})) << "0 is the screen";
  EXPECT_EQ(screen.GetDC(42), 0) << "no such window";
  Rect rect{1, 2, 3, 4};
  // The rectangle starts with values of its own so that the next line can show that a failed
  // lookup doesn't write to it.
  EXPECT_FALSE(screen.GetWindowRect(42, rect));
  EXPECT_EQ(rect, (Rect{1, 2, 3, 4}));

  DeviceContext dc = screen.GetDC(0);
  GdiObject brush = screen.CreateSolidBrush(kRed);
  EXPECT_EQ(screen.SelectObject(dc, 999), 0) << "no such brush";
  EXPECT_EQ(screen.SelectObject(999, brush), 0) << "no such context";
  GdiObject stock = screen.SelectObject(dc, brush);
  // Deleting a selected brush would leave the context with a dead handle. The refusal changes
  // nothing, as the same call succeeds once the stock brush is back.
  EXPECT_FALSE(screen.DeleteObject(brush)) << "still selected";
  EXPECT_FALSE(screen.DeleteObject(stock)) << "the stock brush stays";
  EXPECT_EQ(screen.LiveContexts(), 1u);
  // The stock brush isn't counted, so the only live brush is the one created here.
  EXPECT_EQ(screen.LiveBrushes(), 1u);
  screen.SelectObject(dc, stock);
  EXPECT_TRUE(screen.DeleteObject(brush));
  EXPECT_FALSE(screen.DeleteObject(brush)) << "already deleted";
  EXPECT_TRUE(screen.ReleaseDC(0, dc));
  EXPECT_FALSE(screen.ReleaseDC(0, dc)) << "already released";
  EXPECT_FALSE(screen.Rectangle(dc, 0, 0, 5, 5)) << "a released context draws nothing";
  // The refused rectangle would have put its outline on this corner.
  EXPECT_EQ(screen.Pixel(0, 0), kDesktop);
  EXPECT_EQ(screen.LiveContexts() + screen.LiveBrushes(), 0u);
}

class TempDir : public testing::Test {
 protected:
  TempDir() {
    // The process id and the test's name keep folders apart when several tests or several runs
    // share the machine. GoogleTest has already set the current test when it builds the fixture.
    dir = std::filesystem::temp_directory_path() /
          ("wendro-raster-" + std::to_string(::getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  ~TempDir() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

using RasterScreenFile = TempDir;

TEST_F(RasterScreenFile, SavesThePictureAsPng) {
  // The sides differ so that a picture with its rows and columns swapped can't pass.
  RasterScreen screen(7, 5);
  DeviceContext dc = screen.GetDC(0);
  GdiObject red = screen.CreateSolidBrush(kRed);
  GdiObject stock = screen.SelectObject(dc, red);
  screen.Rectangle(dc, 1, 1, 6, 4);
  screen.SelectObject(dc, stock);
  const std::string path = (dir / "screen.png").string();
  std::string error;
  ASSERT_TRUE(screen.SavePng(path, &error)) << error;

  png_image image{};
  // libpng's simplified interface checks the version field, and the other fields have to be zero
  // before the first call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
  // The format is chosen between the two read calls: the first reads the header, the second
  // converts to what is asked for here. The buffer size depends on it too, 7 * 5 * 3 = 105 bytes.
  image.format = PNG_FORMAT_RGB;
  EXPECT_EQ(image.width, 7u);
  EXPECT_EQ(image.height, 5u);
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 7; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * 7 + x) * 3;
      // The file stores red first, so its bytes are put together with red lowest to match the
      // screen's colours: FF 00 00 becomes 0x0000FF. The pixel at (3, 2) starts at byte (2 * 7 +
      // 3) * 3 = 51.
      const int32_t colour = rgb[at] | rgb[at + 1] << 8 | rgb[at + 2] << 16;
      EXPECT_EQ(colour, screen.Pixel(x, y)) << "at (" << x << ", " << y << ")";
    }
  }
  // The loop only compares the file with the screen, and two blank pictures would agree as well.
  // This pins down that the rectangle was there.
  EXPECT_EQ(screen.Pixel(3, 2), kRed);
  screen.DeleteObject(red);
  screen.ReleaseDC(0, dc);
}

TEST_F(RasterScreenFile, SayingWhyAPictureCouldNotBeSaved) {
  RasterScreen screen(4, 4);
  std::string error;
  // The folder is never created, so the picture can't be opened for writing, and the reason has to
  // arrive in the error text.
  EXPECT_FALSE(screen.SavePng((dir / "missing" / "screen.png").string(), &error));
  EXPECT_FALSE(error.empty());
}

// --- the console host's screen --------------------------------------------------------

TEST(ConsoleHostScreen, ExplosionAndImplosionDrawOnIt) {
  auto host = std::make_shared<ConsoleHost>();
  RasterScreen& screen = host->Screen();
  EXPECT_EQ(host->ScreenWidth(), RasterScreen::kDefaultWidth);
  EXPECT_EQ(host->ScreenHeight(), RasterScreen::kDefaultHeight);
  screen.AddWindow(7, Rect{100, 50, 500, 250});
  auto cmpg = CMPG::create(host);

  // The window is 400 by 200 and the four steps shrink towards its centre at (300, 150): the
  // corners are (100, 50), (150, 75), (200, 100) and (250, 125). The smallest one ends at pixel
  // (349, 174).
  cmpg->Implosion(7, 4, Colores::Rojo);
  // Each smaller rectangle leaves the outline of the larger ones around it.
  ExpectPixels(screen, {{99, 49, kDesktop},
                        {100, 50, kBlack},
                        {101, 51, kRed},
                        {150, 75, kBlack},
                        {200, 100, kBlack},
                        {250, 125, kBlack},
                        {300, 150, kRed},
                        {349, 174, kBlack},
                        {499, 249, kBlack},
                        {500, 250, kDesktop}});

  // The steps now grow, so the full-size rectangle comes last and the inner outlines at (150, 75)
  // and (250, 125) are painted over in blue.
  cmpg->Explosion(7, 4, Colores::Azul);
  // The last and largest rectangle covers the others.
  ExpectPixels(screen, {{100, 50, kBlack},
                        {150, 75, 0xFF0000},
                        {250, 125, 0xFF0000},
                        {499, 249, kBlack},
                        {500, 250, kDesktop}});
  // Both effects must have given back their contexts and brushes; one missed in a step would still
  // be counted here.
  EXPECT_EQ(screen.LiveContexts() + screen.LiveBrushes(), 0u);
}

TEST(ConsoleHostScreen, DrawsFromSeveralThreadsAtOnce) {
  auto host = std::make_shared<ConsoleHost>();
  std::vector<std::thread> threads;
  for (int32_t t = 0; t < 4; ++t) {
    // Windows are added while the threads started earlier may already be drawing, so the screen's
    // list of windows is in use from both sides.
    host->Screen().AddWindow(t + 1, Rect{t * 200, 0, t * 200 + 150, 100});
    // The host is captured by value, so each thread holds its own share of it, and t is copied
    // because the loop changes it.
    threads.emplace_back([host, t] {
      auto cmpg = CMPG::create(host);
      for (int i = 0; i < 20; ++i) cmpg->Explosion(t + 1, 8, Colores::Verde);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(host->Screen().LiveContexts() + host->Screen().LiveBrushes(), 0u);
  for (int32_t t = 0; t < 4; ++t) {
    EXPECT_EQ(host->Screen().Pixel(t * 200 + 75, 50), 0x00FF00);
    // Windows start 200 pixels apart and are 150 wide, so offset 175 lies in the gap to the right
    // of each one. Colour there would mean that a thread drew outside its own window.
    EXPECT_EQ(host->Screen().Pixel(t * 200 + 175, 50), kDesktop);
  }
}

}  // namespace
}  // namespace wendro
