// CMPG::Explosion and CMPG::Implosion: rectangles drawn on the screen over
// a window, growing to its size or shrinking from it.
//
// The window's size and every coordinate keep to the 16-bit range that the
// routines have always used; a value beyond it is a failure (6), shown as
// the error report with the critical icon. The drawing resources live in a
// ScreenBrush, which gives back, in reverse order, exactly what it obtained:
// on the way out of a failure as on a normal return, and nothing that a
// failed call never handed out.
#include <cstdint>
#include <limits>

#include "helpers/error_report.h"
#include "wendro/cmpg.h"

namespace wendro {
namespace {

constexpr WindowHandle kWholeScreen = 0;

int16_t Checked16(int64_t v) {
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
    throw AutomationError(ErrorNumber::Overflow);
  }
  return static_cast<int16_t>(v);
}

// The screen's context with a solid brush selected into it. Host drawing
// calls report failure in their result and never throw, so the destructor
// may make them.
class ScreenBrush {
 public:
  ScreenBrush(Host& host, int32_t colour) : host_(host) {
    context_ = host_.GetDC(kWholeScreen);
    brush_ = host_.CreateSolidBrush(colour);
    if (context_ && brush_) previous_ = host_.SelectObject(context_, brush_);
  }
  ~ScreenBrush() {
    if (previous_) host_.SelectObject(context_, previous_);
    if (context_) host_.ReleaseDC(kWholeScreen, context_);
    if (brush_) host_.DeleteObject(brush_);
  }
  ScreenBrush(const ScreenBrush&) = delete;
  ScreenBrush& operator=(const ScreenBrush&) = delete;

  DeviceContext Context() const { return context_; }

 private:
  Host& host_;
  DeviceContext context_ = 0;
  GdiObject brush_ = 0;
  GdiObject previous_ = 0;
};

// The window's rectangle with its size in 16 bits. A handle that is no
// window leaves the rectangle all zeros.
struct WindowBox {
  Rect rect;
  int16_t width = 0, height = 0;
};

WindowBox ReadWindowBox(Host& host, WindowHandle window) {
  WindowBox box;
  host.GetWindowRect(window, box.rect);
  box.width = Checked16(int64_t{box.rect.right} - box.rect.left);
  box.height = Checked16(int64_t{box.rect.bottom} - box.rect.top);
  return box;
}

// Step `step` of `steps`: a rectangle of that fraction of the window's size,
// centred on it.
void DrawStep(Host& host, DeviceContext context, const WindowBox& box, int step, int steps) {
  const double ratio = static_cast<double>(step) / steps;
  const int16_t w = RoundToInteger16(ratio * box.width);
  const int16_t h = RoundToInteger16(ratio * box.height);
  const int16_t x = RoundToInteger16((box.width - w) / 2.0 + box.rect.left);
  const int16_t y = RoundToInteger16((box.height - h) / 2.0 + box.rect.top);
  host.Rectangle(context, x, y, Checked16(int32_t{x} + w), Checked16(int32_t{y} + h));
}

void Animate(Host& host, WindowHandle window, int16_t steps, Colores colour, bool growing) {
  try {
    const WindowBox box = ReadWindowBox(host, window);
    ScreenBrush drawing(host, static_cast<int32_t>(colour));
    for (int i = 1; i <= steps; ++i) {
      DrawStep(host, drawing.Context(), box, growing ? i : steps + 1 - i, steps);
    }
  } catch (const AutomationError& failure) {
    ShowErrorReport(host, failure, kIconCritical);
  }
}

}  // namespace

void CMPG::Explosion(int32_t hwnd, int16_t Movimientos, Colores Color) {
  Animate(*host_, hwnd, Movimientos, Color, true);
}

void CMPG::Implosion(int32_t hwnd, int16_t Movimientos, Colores Color) {
  Animate(*host_, hwnd, Movimientos, Color, false);
}

}  // namespace wendro
