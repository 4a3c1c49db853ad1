/*
 * Checks what a lookup answers after registering, replacing, removing, clearing and destroying.
 * The registry is shared by the whole process, so the fixture empties it around each test;
 * otherwise entries pointing at one test's local objects would be visible to the next. Several
 * lookups start from a non-null pointer, which shows that GetService overwrites it.
 */
#include "kit/services/service_locator.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"

namespace Tessmor::Brackenkit {
namespace {

struct IService {
  virtual ~IService() = default;
};
struct Service : IService {
  int id = 0;
};
struct OtherService {};

class ServiceLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override { ServiceLocator::Clear(); }
  void TearDown() override { ServiceLocator::Clear(); }
};

TEST_F(ServiceLocatorTest, LookupTable) {
  Service a;
  a.id = 1;
  Service b;
  b.id = 2;
  Service* found = nullptr;
  IService* asInterface = nullptr;
  OtherService* other = nullptr;

  // Never registered.
  EXPECT_FALSE(ServiceLocator::GetService(found));
  EXPECT_EQ(found, nullptr);

  // Registered, then replaced.
  ServiceLocator::RegisterService(&a);
  ASSERT_TRUE(ServiceLocator::GetService(found));
  EXPECT_EQ(found, &a);
  ServiceLocator::RegisterService(&b);
  ASSERT_TRUE(ServiceLocator::GetService(found));
  EXPECT_EQ(found, &b);

  // Exactly the registered type: not found under an interface it implements.
  EXPECT_FALSE(ServiceLocator::GetService(asInterface));
  EXPECT_FALSE(ServiceLocator::GetService(other));

  // Removal goes by type, whatever instance is there.
  ServiceLocator::RemoveService(&a);
  found = &a;
  EXPECT_FALSE(ServiceLocator::GetService(found));
  EXPECT_EQ(found, nullptr);
  ServiceLocator::RemoveService(&a);  // no entry: nothing happens

  // A null pointer is an entry like any other.
  ServiceLocator::RegisterService<Service>(nullptr);
  found = &a;
  EXPECT_TRUE(ServiceLocator::GetService(found));
  EXPECT_EQ(found, nullptr);

  // Clear removes everything.
  ServiceLocator::RegisterService<IService>(&a);
  ServiceLocator::Clear();
  EXPECT_FALSE(ServiceLocator::GetService(found));
  EXPECT_FALSE(ServiceLocator::GetService(asInterface));
}

TEST_F(ServiceLocatorTest, RegisteredUnderInterfaceIsFoundOnlyThere) {
  Service a;
  // The explicit template argument sets the key; leaving it to deduction would register the object
  // under Service.
  ServiceLocator::RegisterService<IService>(&a);
  IService* asInterface = nullptr;
  Service* asClass = nullptr;
  ASSERT_TRUE(ServiceLocator::GetService(asInterface));
  EXPECT_EQ(asInterface, &a);
  EXPECT_FALSE(ServiceLocator::GetService(asClass));
}

TEST_F(ServiceLocatorTest, ConstAndNonConstNameTheSameType) {
  const Service a;
  // T is deduced as const Service here, and the key drops the const.
  ServiceLocator::RegisterService(&a);
  const Service* found = nullptr;
  ASSERT_TRUE(ServiceLocator::GetService(found));
  EXPECT_EQ(found, &a);
}

class ServiceComponent : public engine::Component {};

TEST_F(ServiceLocatorTest, DestroyedComponentReadsAsNullInsteadOfDangling) {
  engine::testing::Harness harness;
  auto* object = engine::GameObject::Create("Service");
  auto* service = object->AddComponent<ServiceComponent>();
  ServiceLocator::RegisterService(service);
  // The harness is stepped before the lookup so that the destruction has taken effect. The entry
  // itself stays, hence true with a null pointer.
  engine::Destroy(object);
  harness.Step();
  ServiceComponent* found = service;
  EXPECT_TRUE(ServiceLocator::GetService(found));
  EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
