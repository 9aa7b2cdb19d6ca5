// Selecting objects: every object of the schema is listed once with its
// kind, qualified name, argument types and overload number, and each
// selector then works on that list.
#include "jobs/object_selection.h"

#include <algorithm>
#include <map>
#include <optional>

#include "jobs/job_error.h"
#include "jobs/name_glob.h"
#include "wendro/text.h"

namespace wendro::jobs {
namespace {

using Objects = std::vector<SelectedObject>;

// The argument types of a routine: as the database printed them when the
// source knows them, else the types of its input parameters.
std::string ArgumentsOf(const sources::Schema& schema, const CProc& routine) {
  // The map is keyed by the routine's address, so the caller must pass the schema's own object; a
  // copy would never be found.
  if (auto known = schema.routine_arguments.find(&routine);
      known != schema.routine_arguments.end()) {
    return known->second;
  }
  std::string arguments;
  if (!routine.Fields()) return arguments;
  // `At` counts from 1. Only pure output parameters are skipped, so inputs integer and date with
  // an output between them give "integer, date".
  for (std::size_t i = 1; i <= routine.Fields()->Size(); ++i) {
    const CField& field = **routine.Fields()->At(static_cast<int32_t>(i));
    if (field.TypeParam() == enmTypeParam::ParamOutput) continue;
    if (!arguments.empty()) arguments += ", ";
    arguments += ToUtf8(field.StringType());
  }
  return arguments;
}

// Fills in what all kinds have in common; arguments and overload keep their defaults until
// AllObjects sets them for routines. The descriptor is shared with the schema, not copied, which
// keeps the address lookup in ArgumentsOf and the identity test in AddOnce working.
template <class Descriptor>
void List(const std::vector<std::shared_ptr<Descriptor>>& descriptors, ObjectKind kind,
          Objects& all) {
  for (const auto& descriptor : descriptors) {
    SelectedObject object;
    object.descriptor = descriptor;
    object.kind = kind;
    object.owner = ToUtf8(descriptor->Owner());
    object.name = ToUtf8(descriptor->Name());
    all.push_back(std::move(object));
  }
}

// Every object of the schema: tables, views, then routines, each in
// schema order, routines numbered within their owner and name.
Objects AllObjects(const sources::Schema& schema) {
  Objects all;
  List(schema.tables, ObjectKind::kTable, all);
  List(schema.views, ObjectKind::kView, all);
  // Marks where the routines begin, so that the loop below casts to CProc only descriptors that
  // came from schema.procedures.
  std::size_t first_routine = all.size();
  List(schema.procedures, ObjectKind::kProcedure, all);
  std::map<std::string, int> seen;  // qualified name -> routines so far
  for (std::size_t i = first_routine; i < all.size(); ++i) {
    SelectedObject& routine = all[i];
    routine.arguments = ArgumentsOf(schema, static_cast<const CProc&>(*routine.descriptor));
    // A new key starts at 0, so the count is 1 for the first routine of a name. Three routines
    // `sales.search` count 1, 2, 3 and get the overloads 0, 2, 3.
    int count = ++seen[routine.QualifiedName()];
    routine.overload = count == 1 ? 0 : count;
  }
  return all;
}

bool SameName(const std::string& a, const std::string& b, bool ignore_case) {
  return ignore_case ? EqualsAsciiNoCase(FromUtf8(a), FromUtf8(b)) : a == b;
}

// Argument types compared as the server would read them: blanks only
// where they part two words, letter case of ASCII ignored.
std::string CanonicalArguments(std::string_view text) {
  // The result is for comparison only, and both sides must go through here. A blank is remembered
  // and written only before a later character, so blanks at the end vanish: "Character  Varying (
  // 10 ) , INT" becomes "character varying(10),int".
  std::string canonical;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n') {
      blank = true;
      continue;
    }
    bool punctuation = c == ',' || c == '(' || c == ')' || c == '[' || c == ']';
    // An empty result counts as following a comma, which drops blanks at the start.
    char last = canonical.empty() ? ',' : canonical.back();
    bool after_punctuation =
        last == ',' || last == '(' || last == ')' || last == '[' || last == ']';
    if (blank && !punctuation && !after_punctuation) canonical += ' ';
    blank = false;
    canonical += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return canonical;
}

// "search(text, integer)" as the name and the argument types; nothing
// for a text that does not end in a parenthesised list.
struct SignatureText {
  std::string name;
  std::string arguments;
};
std::optional<SignatureText> SplitSignature(const std::string& text) {
  std::size_t open = text.find('(');
  // The list runs from the first `(` to the closing `)` at the very end, so `f(numeric(10), text)`
  // keeps its inner parentheses in the arguments. A text that starts with `(` has no name and is
  // no signature. For `f()` the length is 3 - 1 - 2 = 0: a routine without input arguments.
  if (open == std::string::npos || open == 0 || text.back() != ')') return std::nullopt;
  return SignatureText{text.substr(0, open), text.substr(open + 1, text.size() - open - 2)};
}

// An object without an owner has its bare name as its qualified name, so the second comparison is
// left out for it.
bool AnswersTo(const SelectedObject& object, const std::string& text, bool ignore_case) {
  return SameName(object.name, text, ignore_case) ||
         (!object.owner.empty() && SameName(object.QualifiedName(), text, ignore_case));
}

std::string KnownNames(const Objects& all) {
  std::string names;
  for (const SelectedObject& object : all) names += (names.empty() ? "" : ", ") + object.name;
  return names.empty() ? "the schema has no objects" : "the schema has " + names;
}

// Written with TableArgument, so that a user can copy a candidate from the message straight into
// --table.
std::string Candidates(const Objects& matches) {
  std::string text;
  for (const SelectedObject& m : matches) text += (text.empty() ? "" : ", ") + m.TableArgument();
  return text;
}

// The objects that first answer to the text: by exact name before a name
// that differs in the case of ASCII letters, a table before a view before
// a routine; with argument types, only the routines that take them.
Objects Answering(const Objects& all, const std::string& text) {
  std::optional<SignatureText> signature = SplitSignature(text);
  // Exactness outranks kind: with a table `Users` and a view `users`, the text `users` gives the
  // view, because the exact pass ends before case is ignored. All matches of the winning step are
  // returned and are of one kind; more than one means that the text is ambiguous, which the caller
  // has to settle.
  for (bool ignore_case : {false, true}) {
    for (ObjectKind kind : {ObjectKind::kTable, ObjectKind::kView, ObjectKind::kProcedure}) {
      Objects matches;
      for (const SelectedObject& object : all) {
        if (object.kind == kind && AnswersTo(object, text, ignore_case)) matches.push_back(object);
      }
      if (!matches.empty()) return matches;
    }
    // The whole text was tried as a plain name first, so an object whose name itself ends in
    // parentheses wins over a signature. Argument types are compared without regard to case in
    // both passes; `ignore_case` governs the name alone.
    if (!signature) continue;
    Objects matches;
    for (const SelectedObject& object : all) {
      if (object.kind == ObjectKind::kProcedure &&
          AnswersTo(object, signature->name, ignore_case) &&
          CanonicalArguments(object.arguments) == CanonicalArguments(signature->arguments)) {
        matches.push_back(object);
      }
    }
    if (!matches.empty()) return matches;
  }
  return {};
}

SelectedObject TableByName(const Objects& all, const std::string& text) {
  Objects matches = Answering(all, text);
  if (matches.size() == 1) return matches.front();
  if (matches.size() > 1) {
    throw JobError(
        "--table " + text + ": " + std::to_string(matches.size()) +
        " objects have that name; give one of them as --table takes it: " + Candidates(matches));
  }
  // Nothing answered to the full text. If the name without its arguments finds routines, the
  // message can list their forms. Looking at the first one is enough, since Answering returns
  // objects of a single kind.
  if (std::optional<SignatureText> signature = SplitSignature(text)) {
    Objects forms = Answering(all, signature->name);
    if (!forms.empty() && forms.front().kind == ObjectKind::kProcedure) {
      throw JobError("--table " + text + ": no routine of that name takes (" +
                     signature->arguments + "); its forms are " + Candidates(forms));
    }
  }
  throw JobError("--table " + text + ": no table, view or procedure has that name (" +
                 KnownNames(all) + ")");
}

bool MatchesPattern(const SelectedObject& object, const std::string& pattern) {
  // A pattern without an owner reaches objects of every owner through the bare name: `users`
  // matches both `sales.users` and `hr.users`.
  return GlobMatches(pattern, object.name) || GlobMatches(pattern, object.QualifiedName());
}

// "table", "table or view", "table, view or procedure".
std::string KindsText(const std::vector<ObjectKind>& kinds) {
  std::string text;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i > 0) text += i + 1 == kinds.size() ? " or " : ", ";
    text += KindWord(kinds[i]);
  }
  return text;
}

bool OfKinds(const SelectedObject& object, const std::vector<ObjectKind>& kinds) {
  return std::find(kinds.begin(), kinds.end(), object.kind) != kinds.end();
}

std::string NamesOfKinds(const Objects& all, const std::vector<ObjectKind>& kinds) {
  std::string names;
  for (const SelectedObject& object : all) {
    if (OfKinds(object, kinds)) names += (names.empty() ? "" : ", ") + object.QualifiedName();
  }
  return names.empty() ? "the schema has no " + KindsText(kinds)
                       : "the schema's " + KindsText(kinds) + " objects are " + names;
}

// Takes the kinds that were asked for, not the default, so an empty list passes.
void CheckEveryKindPresent(const Objects& all, const std::vector<ObjectKind>& kinds) {
  for (ObjectKind kind : kinds) {
    if (std::none_of(all.begin(), all.end(),
                     [&](const SelectedObject& o) { return o.kind == kind; })) {
      throw JobError(std::string("--kind ") + KindWord(kind) + ": the schema has no " +
                     KindWord(kind) + "; leave it out of --kind");
    }
  }
}

void AddOnce(Objects& selected, const SelectedObject& object) {
  // Identity is the descriptor, not the name: overloads share a qualified name and must all be
  // kept. An object already there stays at its place.
  bool already = std::any_of(selected.begin(), selected.end(), [&](const SelectedObject& s) {
    return s.descriptor == object.descriptor;
  });
  if (!already) selected.push_back(object);
}

void AddIncluded(const Objects& all, const SelectionRequest& request,
                 const std::vector<ObjectKind>& kinds, Objects& selected) {
  // Each pattern is checked on its own before anything is added, so a misspelt one fails even when
  // others match. The check runs over all objects, not the selected ones, so a pattern may repeat
  // what --table has already chosen.
  for (const std::string& pattern : request.include) {
    if (std::none_of(all.begin(), all.end(), [&](const SelectedObject& o) {
          return OfKinds(o, kinds) && MatchesPattern(o, pattern);
        })) {
      throw JobError("--include " + pattern + " matches no " + KindsText(kinds) + " (" +
                     NamesOfKinds(all, kinds) + ")");
    }
  }
  // The outer loop goes over the objects and not the patterns, which gives schema order whatever
  // the order of the patterns.
  for (const SelectedObject& object : all) {
    if (!OfKinds(object, kinds)) continue;
    bool wanted = request.include.empty() ||
                  std::any_of(request.include.begin(), request.include.end(),
                              [&](const std::string& p) { return MatchesPattern(object, p); });
    if (wanted) AddOnce(selected, object);
  }
}

void RemoveExcluded(const SelectionRequest& request, Objects& selected) {
  // Patterns work one after another on what is left, so a pattern whose objects an earlier one has
  // already removed counts as leaving out nothing.
  for (const std::string& pattern : request.exclude) {
    auto left_out = [&](const SelectedObject& o) { return MatchesPattern(o, pattern); };
    auto first = std::find_if(selected.begin(), selected.end(), left_out);
    if (first == selected.end()) {
      throw JobError("--exclude " + pattern +
                     " leaves out nothing: no selected object is called so");
    }
    // Objects chosen by --table stand ahead of the included ones in `selected`, so if the pattern
    // hits any of them, the first hit is one of them. That is why testing `first` alone is enough,
    // and why SelectObjects must add the tables first.
    for (const std::string& table : request.tables) {
      if (Answering({*first}, table).size() == 1) {
        throw JobError("--table " + table + " is left out by --exclude " + pattern +
                       "; give one of them, not both");
      }
    }
    selected.erase(std::remove_if(selected.begin(), selected.end(), left_out), selected.end());
  }
  if (selected.empty()) {
    throw JobError("nothing to generate: --exclude leaves out every selected object");
  }
}

}  // namespace

// These words are also what ParseKinds accepts and what `{kind}` puts into output paths, so
// changing one changes the option and the paths as well as the messages.
const char* KindWord(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::kTable:
      return "table";
    case ObjectKind::kView:
      return "view";
    case ObjectKind::kProcedure:
      return "procedure";
  }
  return "table";
}

std::string SelectedObject::QualifiedName() const {
  return owner.empty() ? name : owner + "." + name;
}

// Must stay readable by SplitSignature and CanonicalArguments, since error messages offer this
// text as a value for --table. A routine without arguments still gets its `()`.
std::string SelectedObject::TableArgument() const {
  std::string text = QualifiedName();
  if (kind == ObjectKind::kProcedure) text += "(" + arguments + ")";
  return text;
}

KindChoice ParseKinds(const std::string& text) {
  std::vector<ObjectKind> kinds;
  std::size_t start = 0;
  // With `<=` a comma at the end leads to one more, empty word, which is refused: for `table,` the
  // second round starts at 6, the size of the text. Without a further comma `start` becomes size +
  // 1 and the loop ends.
  while (start <= text.size()) {
    std::size_t comma = std::min(text.find(',', start), text.size());
    std::string word = text.substr(start, comma - start);
    if (word == "all") {
      return {{ObjectKind::kTable, ObjectKind::kView, ObjectKind::kProcedure}, true};
    }
    bool known = false;
    for (ObjectKind kind : {ObjectKind::kTable, ObjectKind::kView, ObjectKind::kProcedure}) {
      if (word == KindWord(kind)) {
        // A kind given twice is kept once and is no error.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        known = true;
      }
    }
    if (!known) {
      throw JobError("--kind " + text + ": '" + word +
                     "' is not a kind; give table, view, procedure (separated by commas) or all");
    }
    start = comma + 1;
  }
  // Sorted into the order of the enum, so `view,table` and `table,view` give the same request and
  // the same messages.
  std::sort(kinds.begin(), kinds.end());
  return {kinds, false};
}

std::vector<SelectedObject> SelectObjects(const sources::Schema& schema,
                                          const SelectionRequest& request) {
  const Objects all = AllObjects(schema);
  const std::vector<ObjectKind> kinds = request.kinds.kinds.empty()
                                            ? std::vector<ObjectKind>{ObjectKind::kTable}
                                            : request.kinds.kinds;
  // Checks the kinds of the request, not `kinds`: the default of tables must not fail a run that
  // names a view with --table in a schema without tables.
  if (!request.kinds.all) CheckEveryKindPresent(all, request.kinds.kinds);

  Objects selected;
  for (const std::string& table : request.tables) AddOnce(selected, TableByName(all, table));
  // With --table alone nothing else is added; the kinds choose objects only when there are
  // patterns or no selector by name at all.
  if (request.tables.empty() || !request.include.empty()) {
    AddIncluded(all, request, kinds, selected);
  }
  // A name or pattern without a match has thrown by now, as has a named kind that is absent, so
  // this is left for the default of tables or for `all`. It comes before RemoveExcluded, whose own
  // message for an empty selection blames --exclude.
  if (selected.empty()) {
    throw JobError(
        "nothing to generate: the schema has no " + KindsText(kinds) +
        (all.empty() ? "" : "; choose others with --kind or --table (" + KnownNames(all) + ")"));
  }
  RemoveExcluded(request, selected);
  return selected;
}

}  // namespace wendro::jobs
