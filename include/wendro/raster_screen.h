// RasterScreen: a screen of our own, for hosts without a windowing system.
//
// A pixel buffer of a fixed size; windows registered by handle as
// rectangles in screen coordinates; device contexts (the whole screen's, or
// a window's, whose origin is the window's top-left corner and whose drawing
// is clipped to it); solid brushes; and Rectangle as the window system
// draws it: the pixels from left to right - 1 and from top to bottom - 1,
// outlined one pixel wide with the context's pen (the default, black) and
// filled inside with its brush (the default, white). A new context has the
// stock brush selected; a brush still selected into a live context cannot
// be deleted. Colours are 24-bit with red in the low byte.
//
// The picture can be read back by pixel and saved as a PNG image, so a user
// can see what an effect drew. Every member may be called from several
// threads at once.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "wendro/host.h"

namespace wendro {

class RasterScreen {
 public:
  static constexpr int32_t kDefaultWidth = 1024;
  static constexpr int32_t kDefaultHeight = 768;
  static constexpr int32_t kDesktopColour = 0x808000;  // dark cyan
  static constexpr int32_t kDefaultPenColour = 0x000000;
  static constexpr int32_t kStockBrushColour = 0xFFFFFF;

  // A screen of width x height pixels (at least 1 x 1) in one colour.
  explicit RasterScreen(int32_t width = kDefaultWidth, int32_t height = kDefaultHeight,
                        int32_t background = kDesktopColour);
  RasterScreen(const RasterScreen&) = delete;
  RasterScreen& operator=(const RasterScreen&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The colour of a pixel in screen coordinates; -1 outside the screen.
  int32_t Pixel(int32_t x, int32_t y) const;

  // --- windows -----------------------------------------------------------------
  // Registers (or moves) a window; handle 0 is the screen and cannot be one.
  bool AddWindow(WindowHandle window, Rect rect);
  bool RemoveWindow(WindowHandle window);
  bool GetWindowRect(WindowHandle window, Rect& rect) const;

  // --- drawing -------------------------------------------------------------------
  DeviceContext GetDC(WindowHandle window);
  bool ReleaseDC(WindowHandle window, DeviceContext dc);
  GdiObject CreateSolidBrush(int32_t colour);
  GdiObject SelectObject(DeviceContext dc, GdiObject object);
  bool Rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Fills the pixels from left to right - 1 and top to bottom - 1 with a
  // brush, with no outline, as a form paints a filled box.
  bool FillRect(DeviceContext dc, const Rect& rect, GdiObject brush);
  bool DeleteObject(GdiObject object);
  // Contexts not yet released and brushes not yet deleted.
  std::size_t LiveContexts() const;
  std::size_t LiveBrushes() const;

  // Writes the picture as an 8-bit RGB PNG file. On failure returns false
  // and, when asked, says why.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;

 private:
  struct Context {
    WindowHandle window;
    Rect area;  // the drawing area in screen coordinates; its corner is the origin
    GdiObject brush;
  };

  const int32_t width_, height_;
  mutable std::mutex mutex_;
  // Made at the first drawing, so that a host that never draws does not pay
  // for a screenful of pixels; until then every pixel is the background.
  std::vector<int32_t>& Canvas();
  int32_t background_;
  std::vector<int32_t> pixels_;  // row by row from the top
  std::map<WindowHandle, Rect> windows_;
  std::map<DeviceContext, Context> contexts_;
  std::map<GdiObject, int32_t> brushes_;  // brush -> colour
  int64_t next_handle_;
};

}  // namespace wendro
