// The class registry: classes registered by name, found without regard to
// case, created through their factories.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <memory>

#include "ClassRegistry.h"
#include "Sprache.h"

namespace {
// Registers small classes, looks them up or creates them by name, and checks which object,
// spelling or error comes back. Kind returns a different number in each class, so a test can tell
// which factory ran although it gets a TPersistent pointer. The registry and the language are
// global, so the fixture empties the one around each test and resets the other afterwards. Created
// objects belong to the caller and are held in unique_ptr.
class TTestBase : public TPersistent {
  DECLARE_CLASS(TTestBase, TPersistent)
 public:
  virtual int Kind() const { return 0; }
};
class TPLED : public TTestBase {
  DECLARE_CLASS(TPLED, TTestBase)
 public:
  int Kind() const override { return 1; }
};
class TBTCNT4 : public TTestBase {
  DECLARE_CLASS(TBTCNT4, TTestBase)
 public:
  int Kind() const override { return 2; }
};

// Every test starts and ends with an empty registry.
class ClassRegistryTest : public ::testing::Test {
 protected:
  // Clearing here as well removes whatever was registered earlier, which would upset the exact
  // counts and lists.
  void SetUp() override { UnregisterAllClasses(); }
  void TearDown() override {
    UnregisterAllClasses();
    Sprache = 0;
  }
};

// Returns the text of the error, or a marker if the name was found, so that a wrong hit shows up
// in the comparison.
QString NotFoundMessage(const QString& name) {
  try {
    FindClass(name);
  } catch (const EClassNotFound& e) {
    return e.Text;
  }
  return QStringLiteral("(no error)");
}
}  // namespace

TEST_F(ClassRegistryTest, FindsRegisteredNamesWithoutRegardToCase) {
  RegisterClass<TPLED>();
  RegisterClass<TBTCNT4>();
  const char* spellings[] = {"TPLED", "TPLed", "tpled", "TpLeD"};
  for (const char* s : spellings) {
    TPersistentFactory f = GetClass(s);
    // An unknown name gives an empty factory, which must not be called, hence ASSERT before f().
    ASSERT_TRUE(f) << s;
    std::unique_ptr<TPersistent> obj(f());
    EXPECT_STREQ(obj->ClassName(), "TPLED") << s;
    EXPECT_EQ(RegisteredName(s), "TPLED") << s;
  }
  std::unique_ptr<TPersistent> counter(CreateByName("tbtcnt4"));
  EXPECT_STREQ(counter->ClassName(), "TBTCNT4");
  EXPECT_STREQ(counter->ClassParentName(), "TTestBase");
  // The cast to a reference throws if the type is wrong, so there is no null pointer to check.
  EXPECT_EQ(dynamic_cast<TTestBase&>(*counter).Kind(), 2);
}

TEST_F(ClassRegistryTest, FactoriesMakeNewObjectsEachTime) {
  RegisterClass<TPLED>();
  std::unique_ptr<TPersistent> a(CreateByName("TPLed")), b(CreateByName("TPLed"));
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(dynamic_cast<TTestBase&>(*a).Kind(), 1);
}

TEST_F(ClassRegistryTest, NameFactoriesAreCalledThrough) {
  int calls = 0;
  // The registered lambda refers to the local `calls`, so it must not be called after the test
  // body; TearDown then drops it.
  RegisterClassFactory("TBTLed", [&] {
    ++calls;
    return static_cast<TPersistent*>(new TPLED);
  });
  std::unique_ptr<TPersistent> obj(CreateByName("TBTLED"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(RegisteredName("tbtled"), "TBTLed");  // the spelling of the registration
  EXPECT_EQ(RegisteredClasses(), QStringList{"TBTLed"});
}

TEST_F(ClassRegistryTest, UnknownNamesRaiseClassNotFoundWithTheName) {
  RegisterClass<TPLED>();
  EXPECT_FALSE(GetClass("TBTNix"));
  EXPECT_EQ(RegisteredName("TBTNix"), QString());
  EXPECT_THROW(FindClass("TBTNix"), EClassNotFound);
  EXPECT_THROW(CreateByName("TBTNix"), EClassNotFound);
  // A class-not-found error is a stream error, so the file readers report it like the others.
  EXPECT_THROW(CreateByName("TBTNix"), EStreamError);

  // The language is read when the error is raised, so switching it affects the very next lookup.
  Sprache = 1;
  EXPECT_EQ(NotFoundMessage("TBTNix"), "Class TBTNix not found");
  Sprache = 0;
  EXPECT_EQ(NotFoundMessage("TBTNix"), "Klasse TBTNix nicht gefunden");
  EXPECT_TRUE(NotFoundMessage("").contains("Klasse"));
  EXPECT_TRUE(NotFoundMessage("TPLE").contains("TPLE"));  // no prefix matches
}

TEST_F(ClassRegistryTest, RegisteringAgainReplacesTheFactory) {
  RegisterClass<TPLED>();
  // The spelling differs but names the same entry, so the count stays at 1 and "TPLED" now creates
  // a TBTCNT4.
  RegisterClassFactory("tpled", [] { return static_cast<TPersistent*>(new TBTCNT4); });
  std::unique_ptr<TPersistent> obj(CreateByName("TPLED"));
  EXPECT_STREQ(obj->ClassName(), "TBTCNT4");
  EXPECT_EQ(RegisteredClasses().size(), 1);
}

TEST_F(ClassRegistryTest, UnregisterAllEmptiesTheRegistry) {
  RegisterClass<TPLED>();
  RegisterClass<TBTCNT4>();
  EXPECT_EQ(RegisteredClasses().size(), 2);
  UnregisterAllClasses();
  EXPECT_TRUE(RegisteredClasses().isEmpty());
  EXPECT_THROW(FindClass("TPLED"), EClassNotFound);
}
