// The archive classes of a program linked as the product is (this test
// program defines none of its own).
#include "platform/Archive.h"
#include "support/RegisteredClasses.h"

#include <gtest/gtest.h>

#include <string>

// A program linked as the product registers exactly the listed classes;
// the fuzz targets hold themselves to the same list.
TEST(ClassRegistryTest, TheProgramRegistersEveryListedClass) {
    EXPECT_EQ(platform::ClassRegistry::Names(), kRegisteredClasses);
    for (const std::string& name : kRegisteredClasses) {
        const platform::ClassInfo* info = platform::ClassRegistry::Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->name, name);
        ASSERT_TRUE(info->create) << name;
        EXPECT_EQ(info->create()->GetRuntimeClass().name, name);
    }
}
