/*
 * Exercises a whole asset load, from JSON text to linked objects, with small asset and record
 * classes declared here. The fixture registers those classes under their type names, each test
 * feeds texts or a folder to its own database, and the result is checked either as loaded objects
 * or as the AssetError thrown. The field names in the Read methods and the keys in the JSON texts
 * form one contract, so a change to either needs the other changed too. Failed loads are also
 * checked for leaving nothing behind.
 */
#include "engine/assets/asset_database.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"

namespace engine {
namespace {

// A record of an interface-typed field, in two concrete types.
class Shape {
 public:
  // Records are held as std::unique_ptr<Shape>, so deleting through the base needs a virtual
  // destructor.
  virtual ~Shape() = default;
  virtual float Area() const = 0;
};
// The side is required, so a Square record without it fails at "shape.side" instead of producing a
// square of area 0.
class Square : public Shape {
 public:
  float side = 0;
  float Area() const override { return side * side; }
  void Read(AssetReader& reader) { reader.Read("side", side, Need::Required); }
};
// Unlike the side of a Square, the radius may be left out and then stays 0. Area() takes 3 for pi,
// so radius 1 gives 3.
class Circle : public Shape {
 public:
  float radius = 0;
  float Area() const override { return 3.0f * radius * radius; }
  void Read(AssetReader& reader) { reader.Read("radius", radius); }
};

// An interface that some assets implement.
class Named {
 public:
  virtual ~Named() = default;
  virtual std::string Title() const = 0;
};

// Derives from two unrelated bases, which lets a list of Named pointers refer to it. Thing does
// not implement Named, and the "expected a Named" case depends on that difference.
class Colour : public DataAsset, public Named {
 public:
  std::string label;
  std::string Title() const override { return label; }
  void Read(AssetReader& reader) override { reader.Read("label", label, Need::Required); }
};

// Has a field for each kind of value the reader handles: plain values, lists, references by name,
// owned records, a template reference and a nested object.
class Thing : public DataAsset {
 public:
  // The default is deliberately not zero: a test can then tell a field that kept its default from
  // one that was reset.
  int32_t count = 7;
  float weight = 0;
  bool shiny = false;
  std::vector<std::string> tags;
  // The raw pointers here and in the two lists below refer to assets that the database owns, so a
  // Thing must not delete them or be used after the database is gone.
  Colour* colour = nullptr;
  std::vector<Colour*> palette;
  std::vector<Named*> named;
  // Records belong to the Thing that holds them, unlike referenced assets. They have no name and
  // cannot be found through the database.
  std::unique_ptr<Shape> shape;
  std::vector<std::unique_ptr<Shape>> shapes;
  TemplateReference<GameObject> look;
  int32_t nestedDepth = 0;

  // Each field is asked for whether or not the file has it, because a key that no call asks for
  // counts as unknown. That is how the misspelt "cuont" gets reported.
  void Read(AssetReader& reader) override {
    reader.Read("count", count);
    reader.Read("weight", weight);
    reader.Read("shiny", shiny);
    reader.Read("tags", tags);
    reader.Reference("colour", colour);
    reader.References("palette", palette);
    reader.TypedReferences("named", named);
    reader.Polymorphic("shape", shape);
    reader.PolymorphicList("shapes", shapes);
    reader.Read("look", look);
    // The nested object gets a reader of its own, so its keys are checked separately and a bad one
    // is reported with its full path, as in "nested.dpeth".
    reader.Object("nested", [this](AssetReader& nested) { nested.Read("depth", nestedDepth); });
  }
};

// GoogleTest builds a new fixture object for each test, so every test starts with an empty
// database and the same registrations.
class AssetDatabaseTest : public ::testing::Test {
 protected:
  AssetDatabaseTest() {
    database.RegisterType<Colour>("Colour");
    database.RegisterType<Thing>("Thing");
    database.RegisterInterface<Named>("Named");
    database.RegisterInterface<Shape>("Shape");
    // Square is registered before Circle, yet messages list "Circle, Square", since the record
    // factories of a base are kept in a std::map sorted by name.
    database.RegisterRecord<Shape, Square>("Square");
    database.RegisterRecord<Shape, Circle>("Circle");
  }

  // Loads a broken set of files and returns the error it fails with.
  AssetError LoadFailure(const std::vector<AssetDatabase::SourceText>& sources) {
    // Only AssetError is caught. An exception of another type leaves this function and fails the
    // test, so a load cannot pass by breaking in an unexpected way.
    try {
      database.LoadTexts(sources);
    } catch (const AssetError& error) {
      return error;
    }
    // ADD_FAILURE is used because the fatal FAIL returns without a value, which a function
    // returning AssetError cannot do. The empty error below lets the caller carry on to its own
    // checks.
    ADD_FAILURE() << "the load did not fail";
    return AssetError("", "", "");
  }

  // The asset's name comes from the file stem, so this one is referred to as "red" while its label
  // is "Red".
  static AssetDatabase::SourceText Red() {
    return {"colours/red.json", R"({"$type": "Colour", "label": "Red"})"};
  }

  AssetDatabase database;
};

TEST_F(AssetDatabaseTest, ReadsFieldsAndResolvesReferencesInAnyFileOrder) {
  // The box comes first although it refers to "red" and "blue" further down, so references must
  // resolve against the whole load and not just the files already read.
  database.LoadTexts({
      {"things/box.json", R"({
        "$type": "Thing", "count": 3, "weight": 2.5, "shiny": true, "tags": ["a", "b"],
        "colour": "red", "palette": ["red", "blue"],
        "named": [{"$type": "Colour", "asset": "blue"}],
        "shape": {"$type": "Square", "side": 2},
        "shapes": [{"$type": "Circle", "radius": 1}, {"$type": "Square", "side": 3}],
        "look": "BoxLook", "nested": {"depth": 4}
      })"},
      Red(),
      {"colours/blue.json", R"({"$type": "Colour", "label": "Blue"})"},
  });

  auto* box = database.Find<Thing>("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Name(), "box");
  EXPECT_EQ(box->TypeName(), "Thing");
  EXPECT_EQ(box->SourceFile(), "things/box.json");
  EXPECT_EQ(box->count, 3);
  EXPECT_FLOAT_EQ(box->weight, 2.5f);
  EXPECT_TRUE(box->shiny);
  EXPECT_EQ(box->tags, (std::vector<std::string>{"a", "b"}));
  // Comparing pointers shows that the reference leads to the database's own object and not to a
  // copy.
  EXPECT_EQ(box->colour, database.Find<Colour>("red"));
  ASSERT_EQ(box->palette.size(), 2u);
  EXPECT_EQ(box->palette[1], database.Find<Colour>("blue"));
  ASSERT_EQ(box->named.size(), 1u);
  EXPECT_EQ(box->named[0]->Title(), "Blue");
  ASSERT_NE(box->shape, nullptr);
  // A side of 2 gives an area of 4, which shows both that a Square was built and that its field
  // was read.
  EXPECT_FLOAT_EQ(box->shape->Area(), 4.0f);
  ASSERT_EQ(box->shapes.size(), 2u);
  EXPECT_NE(dynamic_cast<Circle*>(box->shapes[0].get()), nullptr);
  EXPECT_FLOAT_EQ(box->shapes[1]->Area(), 9.0f);
  EXPECT_EQ(box->nestedDepth, 4);
  // A template that nobody registered keeps its name and resolves to nothing, without failing the load.
  EXPECT_EQ(box->look.Name(), "BoxLook");
  EXPECT_EQ(box->look.Asset(), nullptr);
  EXPECT_EQ(database.All<Colour>().size(), 2u);
  // The name exists but belongs to a Thing, so the typed lookup gives nullptr just as it does for
  // an unknown name.
  EXPECT_EQ(database.Find<Colour>("box"), nullptr);
}

TEST_F(AssetDatabaseTest, AbsentOptionalFieldsKeepTheirDefaults) {
  // The colour is an explicit null and the other fields are absent, so the checks below cover both
  // ways of leaving a field out.
  database.LoadTexts({{"things/bare.json", R"({"$type": "Thing", "colour": null})"}});
  auto* bare = database.Find<Thing>("bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->count, 7);
  EXPECT_EQ(bare->colour, nullptr);
  EXPECT_EQ(bare->shape, nullptr);
}

TEST_F(AssetDatabaseTest, TemplateReferencesResolveOnceRegistered) {
  database.LoadTexts({{"things/late.json", R"({"$type": "Thing", "look": "AssetDatabaseTestLook"})"}});
  auto* late = database.Find<Thing>("late");
  // Asking before the template is registered gives an empty result, and that miss must not be
  // remembered, because the same reference has to resolve after the registration below.
  EXPECT_FALSE(late->look.Get());
  TemplateAsset* look = TemplateAsset::Register("AssetDatabaseTestLook", [](GameObject*) { return nullptr; });
  EXPECT_EQ(late->look.Asset(), look);
}

// The file and field must match exactly, while the problem only has to occur somewhere in the
// message. An empty field means that the file as a whole is at fault.
struct BrokenCase {
  const char* title;
  std::vector<AssetDatabase::SourceText> sources;
  const char* file;
  const char* field;
  const char* problem;
};

TEST_F(AssetDatabaseTest, BrokenContentFailsNamingTheFileAndTheField) {
  // Two cases hold a second fault to fix which one is reported. In the text list, "[2]" at index 1
  // is of the wrong kind, but the oversized number at "tags[2]" is expected. In the record list,
  // the second record lacks its "$type", but its oversized side is expected.
  const std::vector<BrokenCase> cases = {
      {"invalid JSON", {{"things/a.json", R"({"$type": "Thing",)"}}, "things/a.json", "", "not valid JSON"},
      {"no type", {{"things/a.json", R"({"count": 1})"}}, "things/a.json", "$type", "asset type"},
      {"unknown type",
       {{"things/a.json", R"({"$type": "Gizmo"})"}},
       "things/a.json",
       "$type",
       "'Gizmo' is not"},
      {"unknown field",
       {{"things/a.json", R"({"$type": "Thing", "cuont": 1})"}},
       "things/a.json",
       "cuont",
       "not a field"},
      {"wrong kind",
       {{"things/a.json", R"({"$type": "Thing", "count": "three"})"}},
       "things/a.json",
       "count",
       "expected an integer"},
      {"fraction for an integer",
       {{"things/a.json", R"({"$type": "Thing", "count": 1.5})"}},
       "things/a.json",
       "count",
       "expected an integer"},
      {"integer out of range",
       {{"things/a.json", R"({"$type": "Thing", "count": 4000000000})"}},
       "things/a.json",
       "count",
       "out of range"},
      {"number too large for a double",
       {{"things/a.json", R"({"$type": "Thing", "weight": 1e400})"}},
       "things/a.json",
       "weight",
       "out of range"},
      {"number too large for a double in a record list",
       {{"things/a.json", R"({"$type": "Thing", "shapes": [{"$type": "Square", "side": 1}, {"side": -1e999}]})"}},
       "things/a.json",
       "shapes[1].side",
       "out of range"},
      {"number too large for a double in a text list",
       {{"things/a.json", R"({"$type": "Thing", "tags": ["a", [2], 1e400]})"}},
       "things/a.json",
       "tags[2]",
       "out of range"},
      {"number too large for a float",
       {{"things/a.json", R"({"$type": "Thing", "weight": 1e39})"}},
       "things/a.json",
       "weight",
       "out of range"},
      {"missing required field",
       {{"colours/c.json", R"({"$type": "Colour"})"}},
       "colours/c.json",
       "label",
       "required"},
      {"unresolved reference",
       {{"things/a.json", R"({"$type": "Thing", "colour": "green"})"}},
       "things/a.json",
       "colour",
       "no asset is named 'green'"},
      {"reference of the wrong type",
       {Red(),
        {"things/a.json", R"({"$type": "Thing", "colour": "b"})"},
        {"things/b.json", R"({"$type": "Thing"})"}},
       "things/a.json",
       "colour",
       "'b' is a Thing, expected a Colour"},
      {"unresolved reference in a list",
       {Red(), {"things/a.json", R"({"$type": "Thing", "palette": ["red", "teal"]})"}},
       "things/a.json",
       "palette[1]",
       "'teal'"},
      {"typed reference naming another type",
       {Red(), {"things/a.json", R"({"$type": "Thing", "named": [{"$type": "Thing", "asset": "red"}]})"}},
       "things/a.json",
       "named[0].$type",
       "'red' is a Colour, not a Thing"},
      {"typed reference to an asset without the interface",
       {{"things/b.json", R"({"$type": "Thing"})"},
        {"things/a.json", R"({"$type": "Thing", "named": [{"$type": "Thing", "asset": "b"}]})"}},
       "things/a.json",
       "named[0]",
       "expected a Named"},
      {"record of an unknown type",
       {{"things/a.json", R"({"$type": "Thing", "shape": {"$type": "Hexagon"}})"}},
       "things/a.json",
       "shape.$type",
       "'Hexagon' is not a Shape type (Circle, Square)"},
      {"record without its type",
       {{"things/a.json", R"({"$type": "Thing", "shapes": [{"side": 1}]})"}},
       "things/a.json",
       "shapes[0].$type",
       "Shape type"},
      {"unknown field of a record",
       {{"things/a.json",
         R"({"$type": "Thing", "shapes": [{"$type": "Square", "side": 1, "colour": "x"}]})"}},
       "things/a.json",
       "shapes[0].colour",
       "not a field"},
      {"missing required field of a record",
       {{"things/a.json", R"({"$type": "Thing", "shape": {"$type": "Square"}})"}},
       "things/a.json",
       "shape.side",
       "required"},
      {"null entry in a record list",
       {{"things/a.json", R"({"$type": "Thing", "shapes": [null]})"}},
       "things/a.json",
       "shapes[0]",
       "expected an object"},
      {"unknown field of a nested object",
       {{"things/a.json", R"({"$type": "Thing", "nested": {"dpeth": 1}})"}},
       "things/a.json",
       "nested.dpeth",
       "not a field"},
      {"duplicate name",
       {Red(), {"more/red.json", R"({"$type": "Colour", "label": "Rouge"})"}},
       "more/red.json",
       "",
       "also used by colours/red.json"},
  };
  // All cases share one database and reuse names such as "a" and "red". Were a failed load to keep
  // an asset, a later case would fail as a duplicate name instead of with its own error.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    AssetError error = LoadFailure(c.sources);
    EXPECT_EQ(error.File(), c.file);
    EXPECT_EQ(error.Field(), c.field);
    EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(c.file), std::string::npos) << error.what();
  }
}

TEST_F(AssetDatabaseTest, ParseErrorsGiveTheLine) {
  AssetError error = LoadFailure({{"things/a.json", "{\n  \"$type\": \"Thing\",\n  \"count\": ,\n}"}});
  EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
}

TEST_F(AssetDatabaseTest, AFailedLoadKeepsNothingOfIt) {
  database.LoadTexts({Red()});
  // The blue file is valid by itself and comes first, so its absence afterwards shows that a load
  // is dropped whole and not just from the broken file on.
  LoadFailure({{"colours/blue.json", R"({"$type": "Colour", "label": "Blue"})"},
               {"things/a.json", R"({"$type": "Thing", "colour": "green"})"}});
  EXPECT_EQ(database.Count(), 1u);
  EXPECT_EQ(database.Find("blue"), nullptr);
  EXPECT_EQ(database.Find("a"), nullptr);
  // A later load may refer to what the earlier one kept.
  database.LoadTexts({{"things/a.json", R"({"$type": "Thing", "colour": "red"})"}});
  // The name "a" is free again after the failed load, and "red" resolves although it came from an
  // earlier load.
  EXPECT_EQ(database.Find<Thing>("a")->colour, database.Find<Colour>("red"));
}

TEST_F(AssetDatabaseTest, AValidatorCanRejectTheLoadBeforeItIsKept) {
  // Rejects any Colour labelled "Red", which is what Red() supplies. The file itself is well
  // formed, so only the validator can make this load fail.
  auto rejectUnnamed = [](const std::vector<DataAsset*>& loaded) {
    for (DataAsset* asset : loaded)
      if (auto* colour = dynamic_cast<Colour*>(asset); colour && colour->label == "Red")
        throw AssetError(asset->SourceFile(), "label", "red is not allowed");
  };
  EXPECT_THROW(database.LoadTexts({Red()}, rejectUnnamed), AssetError);
  EXPECT_EQ(database.Count(), 0u);
}

TEST_F(AssetDatabaseTest, LoadsAFolderWithSubfolders) {
  auto folder = std::filesystem::temp_directory_path() / "glimmerfold-asset-database-test";
  // Files left by an interrupted run would be loaded too and upset the count, so the folder is
  // emptied first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "colours");
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the folder is loaded.
  std::ofstream(folder / "colours" / "red.json") << R"({"$type": "Colour", "label": "Red"})";
  std::ofstream(folder / "box.json") << R"({"$type": "Thing", "colour": "red"})";
  std::ofstream(folder / "notes.txt") << "not an asset";
  database.LoadFolder(folder.string());
  // Two of the three files count: the one in the subfolder is found, and the text file is passed
  // over for its extension.
  EXPECT_EQ(database.Count(), 2u);
  EXPECT_EQ(database.Find<Thing>("box")->colour, database.Find<Colour>("red"));
  std::filesystem::remove_all(folder);

  // The folder was just removed, so this path cannot exist. A missing folder has to raise an
  // AssetError and not pass as an empty load.
  EXPECT_THROW(database.LoadFolder((folder / "missing").string()), AssetError);
}

}  // namespace
}  // namespace engine
