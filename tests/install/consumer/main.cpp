// A program outside the project that uses the installed library: creates a
// class by name and drives it through dispatch.
#include <wendro/wendro.h>

#include <cstdio>

int main() {
  auto table = wendro::CreateObject(u"Wendro.CTable");
  wendro::LetProperty(table, u"Name", wendro::Value(u"Orders"));
  std::string name = wendro::ToUtf8(wendro::GetProperty(table, u"name").AsText());
  std::printf("wendro %s: %s\n", wendro::Version(), name.c_str());
  return name == "Orders" ? 0 : 1;
}
