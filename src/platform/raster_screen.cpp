// RasterScreen: the picture, its windows and its drawing resources under one
// mutex. Coordinates are widened to 64 bits before a context's origin is
// added, so no rectangle, however far off the screen, overflows on its way
// to being clipped.
#include "wendro/raster_screen.h"

#include <algorithm>
#include <utility>

#include "platform/png_file.h"

namespace wendro {
namespace {

// The brush a new context starts with; it is never deleted.
constexpr GdiObject kStockBrush = 1;

// A half-open box of pixels, [left, right) x [top, bottom).
struct Box {
  int64_t left, top, right, bottom;
  // Inverted boxes count as empty too. Inset and Intersect can produce them and leave the check to
  // this test.
  bool Empty() const { return right <= left || bottom <= top; }
  // A box two pixels wide, [5, 7), inset by 1 becomes [6, 6), and a narrower one turns inside out;
  // both are empty.
  Box Inset(int64_t by) const { return {left + by, top + by, right - by, bottom - by}; }
  Box Intersect(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
};

// Keeps the corners in the order given, so a reversed Rect becomes an empty box.
Box BoxOf(const Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// A box given in a context's coordinates, in screen coordinates.
Box OnScreen(const Box& box, const Rect& origin) {
  // Only the origin's left and top matter: with an area starting at (100, 50), the box 0, 0, 10,
  // 10 becomes 100, 50, 110, 60.
  return {box.left + origin.left, box.top + origin.top, box.right + origin.left,
          box.bottom + origin.top};
}

// The pixels a context may paint: its area, inside the screen.
Box ClipOf(const Rect& area, int32_t width, int32_t height) {
  return BoxOf(area).Intersect(Box{0, 0, width, height});
}

// Paints the part of a box inside the clip; pixels are stored row by row.
void Fill(std::vector<int32_t>& pixels, int32_t width, const Box& area, const Box& clip,
          int32_t colour) {
  const Box visible = area.Intersect(clip);
  // Needed for more than speed: an inverted range handed to std::fill would run out of bounds. The
  // clip must lie inside the screen, as ClipOf ensures, because the rows below are indexed without
  // further checks.
  if (visible.Empty()) return;
  for (int64_t y = visible.top; y < visible.bottom; ++y) {
    auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y * width);
    std::fill(row + static_cast<std::ptrdiff_t>(visible.left),
              row + static_cast<std::ptrdiff_t>(visible.right), colour);
  }
}

}  // namespace

// Sizes below 1 are raised to 1, so the pixel array is non-empty once made and an empty one can
// mean that nothing has been painted yet. Handles start above 0, the failure value, and above
// kStockBrush. Contexts and brushes draw on the same counter, so they do not share numbers.
RasterScreen::RasterScreen(int32_t width, int32_t height, int32_t background)
    : width_(std::max(width, int32_t{1})),
      height_(std::max(height, int32_t{1})),
      background_(background),
      next_handle_(0x1000) {}

// Allocates the picture on the first paint. It takes no lock itself, so the caller must hold
// mutex_.
std::vector<int32_t>& RasterScreen::Canvas() {
  if (pixels_.empty()) {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   background_);
  }
  return pixels_;
}

int32_t RasterScreen::Pixel(int32_t x, int32_t y) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Points off the screen give -1. Otherwise the index is y * width + x: on a screen 640 wide, (2,
  // 3) is element 1922.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  if (pixels_.empty()) return background_;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

// Zero is refused because GetDC takes it to mean the whole screen. Adding a known window again
// replaces its rectangle, but contexts already open keep the area they copied.
bool RasterScreen::AddWindow(WindowHandle window, Rect rect) {
  if (window == 0) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  windows_[window] = rect;
  return true;
}

// Contexts open on the window stay usable and must still be released.
bool RasterScreen::RemoveWindow(WindowHandle window) {
  std::lock_guard<std::mutex> lock(mutex_);
  return windows_.erase(window) > 0;
}

// Leaves rect untouched when the window is unknown.
bool RasterScreen::GetWindowRect(WindowHandle window, Rect& rect) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = windows_.find(window);
  if (it == windows_.end()) return false;
  rect = it->second;
  return true;
}

// Each call makes a new context that lives until ReleaseDC. It holds a copy of the window's
// rectangle, so later changes to the window do not move it.
DeviceContext RasterScreen::GetDC(WindowHandle window) {
  std::lock_guard<std::mutex> lock(mutex_);
  Rect area{0, 0, width_, height_};
  if (window != 0) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return 0;
    area = it->second;
  }
  DeviceContext dc = next_handle_++;
  contexts_[dc] = Context{window, area, kStockBrush};
  return dc;
}

bool RasterScreen::ReleaseDC(WindowHandle window, DeviceContext dc) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = contexts_.find(dc);
  // The window must be the one the context was obtained for; a mismatch leaves the context alive.
  if (it == contexts_.end() || it->second.window != window) return false;
  contexts_.erase(it);
  return true;
}

GdiObject RasterScreen::CreateSolidBrush(int32_t colour) {
  std::lock_guard<std::mutex> lock(mutex_);
  GdiObject brush = next_handle_++;
  // Keeps the low 24 bits, so 0x01000080 becomes 0x80.
  brushes_[brush] = colour & 0xFFFFFF;
  return brush;
}

GdiObject RasterScreen::SelectObject(DeviceContext dc, GdiObject object) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = contexts_.find(dc);
  if (it == contexts_.end() || (object != kStockBrush && brushes_.count(object) == 0)) return 0;
  // Returns the brush that was selected before, so the caller can put it back; 0 means that
  // nothing changed.
  return std::exchange(it->second.brush, object);
}

bool RasterScreen::Rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                             int32_t bottom) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = contexts_.find(dc);
  if (it == contexts_.end()) return false;
  const Context& context = it->second;
  // Corners in either order make the same rectangle.
  const Box box = OnScreen(Box{std::min(left, right), std::min(top, bottom), std::max(left, right),
                               std::max(top, bottom)},
                           context.area);
  const Box clip = ClipOf(context.area, width_, height_);
  // The look-up with at() relies on a rule kept elsewhere: SelectObject accepts only the stock
  // brush or a live one, and DeleteObject refuses a brush that a context still holds.
  const int32_t fill =
      context.brush == kStockBrush ? kStockBrushColour : brushes_.at(context.brush);
  // Paints the whole box in the pen colour, then the inside over it, which leaves a border one
  // pixel wide: a 10 by 10 box gets an 8 by 8 filling. Boxes up to two pixels wide or high are all
  // border. The inset comes before clipping, so a side beyond the clip shows no border at the cut.
  Fill(Canvas(), width_, box, clip, kDefaultPenColour);
  Fill(Canvas(), width_, box.Inset(1), clip, fill);
  return true;
}

bool RasterScreen::FillRect(DeviceContext dc, const Rect& rect, GdiObject brush) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = contexts_.find(dc);
  auto colour = brushes_.find(brush);
  // The stock brush is not in brushes_, so it is refused here. The brush need not be selected into
  // the context.
  if (it == contexts_.end() || colour == brushes_.end()) return false;
  const Rect& area = it->second.area;
  // Draws no border, and unlike Rectangle does not reorder the corners: a reversed rect paints
  // nothing yet still returns true.
  Fill(Canvas(), width_, OnScreen(BoxOf(rect), area), ClipOf(area, width_, height_),
       colour->second);
  return true;
}

bool RasterScreen::DeleteObject(GdiObject object) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (brushes_.count(object) == 0) return false;
  // A brush in use cannot go: select another one or release the context first. The stock brush was
  // already refused above, as it is not in the map.
  for (const auto& [dc, context] : contexts_) {
    if (context.brush == object) return false;
  }
  brushes_.erase(object);
  return true;
}

std::size_t RasterScreen::LiveContexts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return contexts_.size();
}

std::size_t RasterScreen::LiveBrushes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The stock brush is not counted.
  return brushes_.size();
}

bool RasterScreen::SavePng(const std::string& path, std::string* error) const {
  // The pixels are copied under the lock and the file is written after it is released, so drawing
  // does not wait for the disk.
  std::vector<uint8_t> rgb;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    rgb.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
      const int32_t colour = pixels_.empty() ? background_ : pixels_[i];
      // Red is in the low byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
      rgb.push_back(static_cast<uint8_t>(colour & 0xFF));
      rgb.push_back(static_cast<uint8_t>((colour >> 8) & 0xFF));
      rgb.push_back(static_cast<uint8_t>((colour >> 16) & 0xFF));
    }
  }
  return WritePngFile(path, width_, height_, rgb, error);
}

}  // namespace wendro
