// CWendro: properties, the run, the cancel, and the dispatch interface.
//
// Lifetime. A host holds the generator through the handle that create()
// returns; the object itself is owned by an inner reference that the
// handle's deleter drops. Releasing the last handle therefore does what
// CancelTrad does at once, even in the middle of a run (from Progress or
// from under a modal message), while Generate, which holds an inner
// reference of its own, keeps the object alive until it returns.
#include "engine/generator_state.h"
#include "engine/interpreter.h"
#include "vars/type_translation.h"
#include "wendro/locale.h"

namespace wendro {

CWendro::CWendro(std::shared_ptr<Host> host) : state_(std::make_unique<State>(std::move(host))) {}

CWendro::~CWendro() = default;

std::shared_ptr<CWendro> CWendro::create(std::shared_ptr<Host> host) {
  std::shared_ptr<CWendro> owner(new CWendro(std::move(host)));
  CWendro* object = owner.get();
  return std::shared_ptr<CWendro>(object, [owner](CWendro* generator) mutable {
    generator->CancelTrad();
    owner.reset();
  });
}

int32_t CWendro::LengthScript() const {
  return static_cast<int32_t>(state_->script.size());
}
const Text& CWendro::Script() const {
  return state_->script;
}
void CWendro::Script(Text v) {
  state_->script = std::move(v);
  ++state_->script_version;
}
const Text& CWendro::Code() const {
  return state_->code;
}
void CWendro::Code(Text v) {
  state_->code = std::move(v);
  state_->ForgetCodeMiss();
}
const Text& CWendro::Server() const {
  return state_->server;
}
void CWendro::Server(Text v) {
  state_->server = std::move(v);
}
const Text& CWendro::DataBase() const {
  return state_->database;
}
void CWendro::DataBase(Text v) {
  state_->database = std::move(v);
}
enmDBType CWendro::TypeDataBase() const {
  return state_->type_database;
}
void CWendro::TypeDataBase(enmDBType v) {
  state_->type_database = v;
}
const std::shared_ptr<CTable>& CWendro::Table() const {
  return state_->table;
}
const Text& CWendro::Owner() const {
  return state_->owner;
}
void CWendro::Owner(Text v) {
  state_->owner = std::move(v);
}
const Text& CWendro::ConnectionString() const {
  return state_->connection_string;
}
void CWendro::ConnectionString(Text v) {
  state_->connection_string = std::move(v);
}
const Text& CWendro::Author() const {
  return state_->author;
}
void CWendro::Author(Text v) {
  state_->author = std::move(v);
}
const Text& CWendro::Legal() const {
  return state_->legal;
}
void CWendro::Legal(Text v) {
  state_->legal = std::move(v);
}
int16_t CWendro::TabWidth() const {
  return state_->tab_width;
}
void CWendro::TabWidth(int16_t v) {
  state_->tab_width = v;
}
int32_t CWendro::CursorPos() const {
  return state_->cursor_pos;
}

void CWendro::Table(std::shared_ptr<CTable> v) {
  state_->table = std::move(v);
  if (RequireFields(*state_)->Count() > 0) state_->field_index = 1;
}

bool CWendro::Generate() {
  std::shared_ptr<Dispatch> keep_alive = shared_from_this();
  State& s = *state_;
  if (TrimSpaces(s.script).empty()) return false;
  if (std::shared_ptr<const Locale> locale = s.host->GetLocale())
    s.ReplaceLocale(std::move(locale));
  if (InterpretScript(s, s.progress)) return true;
  s.script.clear();
  ++s.script_version;
  return false;
}

Text CWendro::TranslateTypeSQL(const ObjectRef& voTblViewSP) {
  return wendro::TranslateTypeSQL(voTblViewSP, state_->field_index);
}

void CWendro::CancelTrad() {
  State& s = *state_;
  s.variables.reset();
  s.table.reset();
  s.field_index = 0;
  s.aborted = true;
  for (Text* text : {&s.script, &s.code, &s.server, &s.database, &s.owner, &s.connection_string,
                     &s.author, &s.legal}) {
    text->clear();
  }
  s.ForgetCodeMiss();
  ++s.script_version;
}

void CWendro::OnProgress(ProgressHandler handler) {
  state_->progress.SetHandler(std::move(handler));
}

void CWendro::ConnectEvents(ObjectRef sink) {
  state_->progress.SetSink(std::move(sink));
}

}  // namespace wendro
