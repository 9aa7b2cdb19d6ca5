// Wendro through the library as a host uses it: a generator per table with
// the schema's settings, Table and Script set, Generate, Code read.
#include "compare/engines.h"

#include "wendro/generator.h"
#include "wendro/locale.h"
#include "wendro/recording_host.h"

namespace compare {
namespace {

// A host that keeps no record of the event processing of each expression.
class QuietHost : public wendro::RecordingHost {
 public:
  using RecordingHost::RecordingHost;
  void ProcessEvents() override {}
};

class WendroEngine : public Engine {
 public:
  explicit WendroEngine(const Workload& workload)
      : schema_(workload.schema),
        script_(wendro::FromUtf8(workload.classic_script)),
        host_(std::make_shared<QuietHost>(wendro::Locale::FromName("en_US"))) {}
  std::string Name() const override { return "wendro"; }

  [[gnu::noinline]] std::string Render() override {
    std::u16string code;
    for (const auto& table : schema_.tables) {
      auto generator = wendro::CWendro::create(host_);
      if (schema_.database) generator->DataBase(*schema_.database);
      if (schema_.tab_width) generator->TabWidth(*schema_.tab_width);
      if (schema_.type_database) generator->TypeDataBase(*schema_.type_database);
      generator->Table(table);
      generator->Script(script_);
      generator->Generate();
      code += generator->Code();
    }
    return wendro::ToUtf8(code);
  }

 private:
  const wendro::sources::Schema& schema_;
  wendro::Text script_;
  std::shared_ptr<QuietHost> host_;
};

}  // namespace

std::unique_ptr<Engine> MakeWendro(const Workload& workload) {
  return std::make_unique<WendroEngine>(workload);
}

}  // namespace compare
