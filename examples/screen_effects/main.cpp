// screen_effects: shows what the helper class's window effects draw.
//
// Runs Explosion, Implosion, CentrarForma and Gradiente on the console
// host's raster screen and saves the screen as a PNG image:
//
//   screen_effects [picture.png]
//
// The form that Gradiente paints is a small host object of this program: a
// window on the raster screen whose Left, Top, Width and Height are the
// window's, and whose Line method paints filled boxes (option word 38) into
// the window with a brush of the given colour.
#include <iostream>
#include <memory>

#include "wendro/cmpg.h"
#include "wendro/console_host.h"
#include "wendro/dynamic_object.h"
#include "wendro/locale.h"

namespace {

using namespace wendro;

constexpr int32_t kFilledBoxOptions = 38;

// A rectangle's member as a computed property of the form.
DynamicObject::Method GetEdge(RasterScreen& screen, WindowHandle window, int32_t Rect::*edge,
                              int32_t Rect::*opposite) {
  return [&screen, window, edge, opposite](std::span<Value>) {
    Rect r;
    screen.GetWindowRect(window, r);
    return Value(opposite ? r.*opposite - r.*edge : r.*edge);
  };
}

// Moving the window keeps its size; resizing keeps its corner.
DynamicObject::Method SetEdge(RasterScreen& screen, WindowHandle window, bool position,
                              bool horizontal, const Locale& locale) {
  return [&screen, &locale, window, position, horizontal](std::span<Value> args) {
    Rect r;
    screen.GetWindowRect(window, r);
    const int32_t v = ToInteger32(args.back(), locale);
    int32_t& start = horizontal ? r.left : r.top;
    int32_t& end = horizontal ? r.right : r.bottom;
    if (position) {
      end += v - start;
      start = v;
    } else {
      end = start + v;
    }
    screen.AddWindow(window, r);
    return Value();
  };
}

std::shared_ptr<DynamicObject> ScreenForm(ConsoleHost& host, WindowHandle window, Rect rect) {
  RasterScreen& screen = host.Screen();
  const Locale& locale = *host.GetLocale();
  screen.AddWindow(window, rect);
  auto form = DynamicObject::create(u"Form");
  form->DefineProperty(u"Left", GetEdge(screen, window, &Rect::left, nullptr),
                       SetEdge(screen, window, true, true, locale));
  form->DefineProperty(u"Top", GetEdge(screen, window, &Rect::top, nullptr),
                       SetEdge(screen, window, true, false, locale));
  form->DefineProperty(u"Width", GetEdge(screen, window, &Rect::left, &Rect::right),
                       SetEdge(screen, window, false, true, locale));
  form->DefineProperty(u"Height", GetEdge(screen, window, &Rect::top, &Rect::bottom),
                       SetEdge(screen, window, false, false, locale));
  form->DefineMethod(u"Line", [&screen, &locale, window](std::span<Value> a) {
    if (a.size() != 6) throw AutomationError(ErrorNumber::WrongArgumentCount);
    if (ToInteger32(a[0], locale) != kFilledBoxOptions) {
      throw AutomationError(ErrorNumber::InvalidProcedureCall,
                            u"This form draws only filled boxes (option word 38)");
    }
    const Rect box{ToInteger32(a[1], locale), ToInteger32(a[2], locale), ToInteger32(a[3], locale),
                   ToInteger32(a[4], locale)};
    DeviceContext dc = screen.GetDC(window);
    GdiObject brush = screen.CreateSolidBrush(ToInteger32(a[5], locale));
    screen.FillRect(dc, box, brush);
    screen.DeleteObject(brush);
    screen.ReleaseDC(window, dc);
    return Value();
  });
  return form;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string picture = argc > 1 ? argv[1] : "screen_effects.png";
  auto host = std::make_shared<ConsoleHost>(Locale::Default());
  auto cmpg = CMPG::create(host);

  host->Screen().AddWindow(1, Rect{40, 40, 300, 200});
  cmpg->Explosion(1, 12, Colores::Amarillo);
  host->Screen().AddWindow(2, Rect{724, 40, 984, 200});
  cmpg->Implosion(2, 12, Colores::Cyan);

  ObjectRef form = ScreenForm(*host, 3, Rect{0, 0, 504, 315});
  cmpg->CentrarForma(form);
  int32_t red = 40, green = 120, blue = 255;
  cmpg->Gradiente(form, red, green, blue);

  std::string error;
  if (!host->Screen().SavePng(picture, &error)) {
    std::cerr << "screen_effects: cannot save " << picture << ": " << error << "\n";
    return 1;
  }
  std::cout << picture << "\n";
  return 0;
}
