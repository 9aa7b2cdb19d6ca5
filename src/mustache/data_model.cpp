// The model is built once per command and read by every render. Its lists
// are filled by moving each item in, since a model of a thousand tables
// holds tens of thousands of maps and a copy of each would double the cost.
#include "mustache/data_model.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <exception>
#include <thread>

#include "vars/type_translation.h"

namespace wendro::mustache {
namespace {

// The model is written into one of two trees: the renderer's data, or
// JSON (for --print-data and its schema test), so both hold the same keys.
struct RenderTree {
  using Node = Data;
  static Node Object() { return Data(); }
  static Node List() { return Data(Data::type::list); }
  static void Set(Node& object, const char* key, std::string value) {
    object[key] = Data(std::move(value));
  }
  static void Set(Node& object, const char* key, bool value) { object[key] = Data(value); }
  static void Set(Node& object, const char* key, Node&& value) { object[key] = std::move(value); }
  // The renderer's list type offers only a copying push_back; the vector
  // behind list_value() belongs to the data and is not itself const, so
  // moving into it is sound. Its items' move is not noexcept, so a growing
  // vector would copy them all: each list is reserved at its full size.
  static void Reserve(Node& list, std::size_t count) { Items(list).reserve(count); }
  static void Append(Node& list, Node&& item) { Items(list).push_back(std::move(item)); }
  static kainjow::mustache::list& Items(Node& list) {
    return const_cast<kainjow::mustache::list&>(list.list_value());
  }
  static std::size_t Size(const Node& list) { return list.list_value().size(); }
};

struct JsonTree {
  using Node = nlohmann::json;
  static Node Object() { return Node::object(); }
  static Node List() { return Node::array(); }
  static void Set(Node& object, const char* key, std::string value) {
    object[key] = std::move(value);
  }
  static void Set(Node& object, const char* key, bool value) { object[key] = value; }
  static void Set(Node& object, const char* key, Node&& value) { object[key] = std::move(value); }
  static void Reserve(Node& list, std::size_t count) {
    list.get_ref<Node::array_t&>().reserve(count);
  }
  static void Append(Node& list, Node&& item) { list.push_back(std::move(item)); }
  static std::size_t Size(const Node& list) { return list.size(); }
};

const char* TypeParamName(enmTypeParam direction) {
  switch (direction) {
    case enmTypeParam::ParamInput:
      return "ParamInput";
    case enmTypeParam::ParamOutput:
      return "ParamOutput";
    case enmTypeParam::ParamInputOutput:
      return "ParamInputOutput";
    case enmTypeParam::NoParam:
      break;
  }
  return "NoParam";
}

template <class Tree>
class ModelBuilder {
  using Node = typename Tree::Node;

 public:
  explicit ModelBuilder(const ModelSettings& settings) : settings_(settings) {}

  Node Model(const std::vector<std::shared_ptr<CDescriptor>>& objects, unsigned threads) const {
    Node model = Tree::Object();
    Text(model, "database", settings_.database);
    Text(model, "server", settings_.server);
    Text(model, "author", settings_.author);
    Text(model, "legal", settings_.legal);
    Text(model, "date", settings_.date);
    Text(model, "time", settings_.time);
    std::vector<Node> built = Objects(objects, threads);
    Node list = Tree::List();
    Tree::Reserve(list, built.size());
    for (Node& object : built) Tree::Append(list, std::move(object));
    Tree::Set(model, "objects", std::move(list));
    return model;
  }

 private:
  // Each object's data is built on its own, so the threads take objects
  // from a shared counter. A failure (a type without a language type) is
  // kept with its object, and the first object's in selection order is
  // thrown, whatever the thread that met it.
  std::vector<Node> Objects(const std::vector<std::shared_ptr<CDescriptor>>& objects,
                            unsigned threads) const {
    std::vector<Node> built(objects.size());
    std::vector<std::exception_ptr> failures(objects.size());
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
      for (std::size_t i = next++; i < objects.size(); i = next++) {
        try {
          built[i] = Object(*objects[i]);
          Place(built[i], i, objects.size());
        } catch (...) {
          failures[i] = std::current_exception();
        }
      }
    };
    {
      std::vector<std::jthread> workers;
      const std::size_t helpers = std::min<std::size_t>(threads, objects.size());
      for (std::size_t i = 1; i < helpers; ++i) workers.emplace_back(work);
      work();
    }
    for (const std::exception_ptr& failure : failures) {
      if (failure) std::rethrow_exception(failure);
    }
    return built;
  }

  static void Text(Node& node, const char* key, std::string value) {
    Tree::Set(node, key, std::move(value));
  }
  static void Text(Node& node, const char* key, TextView value) {
    Tree::Set(node, key, ToUtf8(value));
  }
  static void Number(Node& node, const char* key, long long value) {
    Tree::Set(node, key, std::to_string(value));
  }
  static void Flag(Node& node, const char* key, bool value) { Tree::Set(node, key, value); }

  // index, number, first and last of the item at `position` of `count`.
  static void Place(Node& item, std::size_t position, std::size_t count) {
    Number(item, "index", static_cast<long long>(position));
    Number(item, "number", static_cast<long long>(position + 1));
    Flag(item, "first", position == 0);
    Flag(item, "last", position + 1 == count);
  }

  static const CField& FieldAt(const CDescriptor& descriptor, std::size_t i) {
    return **descriptor.Fields()->At(static_cast<int32_t>(i + 1));
  }

  static const char* Kind(const CDescriptor& descriptor) {
    if (dynamic_cast<const CView*>(&descriptor)) return "view";
    if (dynamic_cast<const CProc*>(&descriptor)) return "procedure";
    return "table";
  }

  Node Object(const CDescriptor& descriptor) const {
    Node object = Tree::Object();
    Text(object, "name", descriptor.Name());
    Text(object, "owner", descriptor.Owner());
    Text(object, "kind", std::string(Kind(descriptor)));
    Text(object, "type", descriptor.KindText());
    Text(object, "createDate", descriptor.CreateDate());
    Flag(object, "isTable", dynamic_cast<const CTable*>(&descriptor) != nullptr);
    Flag(object, "isView", dynamic_cast<const CView*>(&descriptor) != nullptr);
    Flag(object, "isProcedure", dynamic_cast<const CProc*>(&descriptor) != nullptr);
    Text(object, "comment", descriptor.Comment());
    Text(object, "returnType", descriptor.ReturnType());

    const std::size_t count = descriptor.Fields() ? descriptor.Fields()->Size() : 0;
    std::size_t key_count = 0;
    for (std::size_t i = 0; i < count; ++i) key_count += FieldAt(descriptor, i).IsPK() ? 1 : 0;
    Node fields = Tree::List();
    Tree::Reserve(fields, count);
    Node key = Tree::List();
    Tree::Reserve(key, key_count);
    for (std::size_t i = 0; i < count; ++i) {
      const CField& field = FieldAt(descriptor, i);
      Node item = Field(descriptor, field);
      if (field.IsPK()) {
        Node key_item = item;
        Place(key_item, Tree::Size(key), key_count);
        Tree::Append(key, std::move(key_item));
      }
      Place(item, i, count);
      Tree::Append(fields, std::move(item));
    }
    Tree::Set(object, "fields", std::move(fields));
    Tree::Set(object, "primaryKey", std::move(key));
    Relations(object, dynamic_cast<const CTable*>(&descriptor));
    return object;
  }

  // The foreign keys, the keys that reference the table, its indexes and
  // its checks; empty lists for a view or a procedure.
  static void Relations(Node& object, const CTable* table) {
    static const CTable kNone;
    const CTable& of = table ? *table : kNone;
    Tree::Set(object, "foreignKeys", Keys(of.ForeignKeys()));
    Tree::Set(object, "referencedBy", Keys(of.ReferencedBy()));
    Tree::Set(object, "indexes", Indexes(of.Indexes()));
    Tree::Set(object, "checks", Checks(of.Checks()));
  }

  // A list item per element, each built by `build` and given its place.
  template <class Element, class Build>
  static Node ListOf(const std::vector<Element>& elements, Build build) {
    Node list = Tree::List();
    Tree::Reserve(list, elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
      Node item = Tree::Object();
      build(item, elements[i]);
      Place(item, i, elements.size());
      Tree::Append(list, std::move(item));
    }
    return list;
  }

  static Node Indexes(const std::vector<std::shared_ptr<CIndex>>& indexes) {
    return ListOf(indexes, [](Node& item, const std::shared_ptr<CIndex>& index) {
      Text(item, "name", index->Name());
      Flag(item, "isUnique", index->IsUnique());
      Flag(item, "isPrimary", index->IsPrimary());
      Tree::Set(item, "fields", Names(index->Columns()));
    });
  }

  static Node Checks(const std::vector<std::shared_ptr<CCheck>>& checks) {
    return ListOf(checks, [](Node& item, const std::shared_ptr<CCheck>& check) {
      Text(item, "name", check->Name());
      Text(item, "expression", check->Expression());
    });
  }

  // A key as both of its tables see it: owner and table hold the key,
  // foreignOwner and foreignTable are referenced by it.
  static Node Keys(const std::vector<std::shared_ptr<CForeignKey>>& keys) {
    return ListOf(keys, [](Node& item, const std::shared_ptr<CForeignKey>& key) {
      Text(item, "name", key->Name());
      Text(item, "owner", key->Owner());
      Text(item, "table", key->Table());
      Tree::Set(item, "fields", Names(key->Columns()));
      Text(item, "foreignOwner", key->ReferencedOwner());
      Text(item, "foreignTable", key->ReferencedTable());
      Tree::Set(item, "foreignFields", Names(key->ReferencedColumns()));
      Text(item, "onDelete", key->DeleteRule());
      Text(item, "onUpdate", key->UpdateRule());
    });
  }

  // Column names as list items: {{#fields}}{{name}}{{^last}}, {{/last}}{{/fields}}.
  static Node Names(const std::vector<wendro::Text>& names) { return Values(names, "name"); }

  static Node Values(const std::vector<wendro::Text>& values, const char* key) {
    return ListOf(values, [key](Node& item, const wendro::Text& value) { Text(item, key, value); });
  }

  Node Field(const CDescriptor& owner, const CField& field) const {
    Node item = Tree::Object();
    Text(item, "name", field.Name());
    Text(item, "stringType", field.StringType());
    Number(item, "adoConstantValue", field.ADOConstantValue());
    Number(item, "definedSize", field.DefinedSize());
    Number(item, "precision", field.Precision());
    Number(item, "numericScale", field.NumericScale());
    Flag(item, "isPK", field.IsPK());
    Flag(item, "isNull", field.IsNull());
    Flag(item, "isIdentity", field.IsIdentity());
    Flag(item, "isParamProc", field.IsParamProc());
    const enmTypeParam direction = field.TypeParam();
    Text(item, "typeParam", std::string(TypeParamName(direction)));
    Flag(item, "isInput",
         direction == enmTypeParam::ParamInput || direction == enmTypeParam::ParamInputOutput);
    Flag(item, "isOutput",
         direction == enmTypeParam::ParamOutput || direction == enmTypeParam::ParamInputOutput);
    Text(item, "declaration",
         DeclareType(field.StringType(), field.DefinedSize(), field.Precision(),
                     field.NumericScale()));
    Text(item, "nativeType", field.NativeType());
    Text(item, "defaultValue", field.DefaultValue());
    Text(item, "comment", field.Comment());
    Flag(item, "isComputed", field.IsComputed());
    Flag(item, "isUnique", field.IsUnique());
    Flag(item, "isArray", field.IsArray());
    Tree::Set(item, "enumValues", Values(field.EnumValues(), "value"));
    ForeignKey(item, field);
    if (settings_.types) {
      Text(item, "langType",
           settings_.types->For(field.StringType(), field.IsNull(),
                                ToUtf8(owner.Name()) + "." + ToUtf8(field.Name())));
    }
    return item;
  }

  // False for a column outside every foreign key, so {{#foreignKey}} is a
  // section over the key; SQLite's keys have no name, so the referenced
  // table is what tells.
  static void ForeignKey(Node& item, const CField& field) {
    if (field.ForeignTable().empty()) {
      Flag(item, "foreignKey", false);
      return;
    }
    Node key = Tree::Object();
    Text(key, "name", field.ForeignKey());
    Text(key, "foreignOwner", field.ForeignOwner());
    Text(key, "foreignTable", field.ForeignTable());
    Text(key, "foreignField", field.ForeignField());
    Tree::Set(item, "foreignKey", std::move(key));
  }

  const ModelSettings& settings_;
};

}  // namespace

Data BuildModel(const std::vector<std::shared_ptr<CDescriptor>>& objects,
                const ModelSettings& settings, unsigned threads) {
  return ModelBuilder<RenderTree>(settings).Model(objects, threads);
}

std::string ModelJson(const std::vector<std::shared_ptr<CDescriptor>>& objects,
                      const ModelSettings& settings) {
  return ModelBuilder<JsonTree>(settings).Model(objects, 1).dump(2) + "\n";
}

const Data& ObjectOf(const Data& model, std::size_t position) {
  return model.get("objects")->list_value()[position];
}

}  // namespace wendro::mustache
