// Wendro's Mustache templates as the command renders them: the data model
// built from the schema's descriptors (inside the timed part, since that is
// work the command does for every run), then one render per table. The
// template is the workload's table.mustache written with the model's keys
// (workload/model.mustache: fields, declaration, isPK, last).
#include "compare/engines.h"
#include "mustache/data_model.h"
#include "mustache/lambdas.h"
#include "mustache/renderer.h"
#include "wendro/locale.h"

namespace compare {
namespace {

class WendroMustache : public Engine {
 public:
  explicit WendroMustache(const Workload& workload)
      : objects_(workload.schema.tables.begin(), workload.schema.tables.end()),
        files_(
            wendro::mustache::TemplateFiles::Read("model.mustache", workload.model_template, ".")),
        locale_(wendro::Locale::FromName("en_US")) {}
  std::string Name() const override { return "wendro-mustache"; }

  [[gnu::noinline]] std::string Render() override {
    wendro::mustache::Data model = wendro::mustache::BuildModel(objects_, {});
    wendro::mustache::AddLambdas(model, locale_);
    std::string out;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      out += wendro::mustache::Render(files_, model, &wendro::mustache::ObjectOf(model, i)).text;
    }
    return out;
  }

 private:
  std::vector<std::shared_ptr<wendro::CDescriptor>> objects_;
  wendro::mustache::TemplateFiles files_;
  std::shared_ptr<const wendro::Locale> locale_;
};

}  // namespace

std::unique_ptr<Engine> MakeWendroMustache(const Workload& workload) {
  return std::make_unique<WendroMustache>(workload);
}

}  // namespace compare
