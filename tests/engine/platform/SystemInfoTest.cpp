/*
 * Checks the two sources of the device id: it is derived from the machine id file if that can be
 * read, and otherwise random and kept in the data folder. Each test points SetMachineIdPath into
 * its own temporary folder, so the id of the host plays no part.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/SystemInfo.h"
#include "engine/testing/World.h"

namespace {

using engine::SystemInfo;

TEST(SystemInfoTest, TheDeviceIdIsStableAndNeverTheMachineId) {
    engine::testing::World world;
    const std::string machineIdFile = world.tempPath() + "/machine-id";
    std::ofstream(machineIdFile) << "0123456789abcdef0123456789abcdef\n";
    SystemInfo::SetMachineIdPath(machineIdFile);
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    // The derived id has 64 characters and the random one 32, so the length tells which source was
    // used.
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    EXPECT_EQ(id.find("0123456789abcdef0123456789abcdef"), std::string::npos);

    SystemInfo::SetDeviceUniqueIdentifier("test-device");
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "test-device");
    SystemInfo::SetDeviceUniqueIdentifier("");
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST(SystemInfoTest, WithoutAMachineIdARandomIdIsKeptInTheDataFolder) {
    engine::testing::World world;
    SystemInfo::SetMachineIdPath(world.tempPath() + "/none");
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::Files::ReadText(world.dataPath() + "/device_id"), id);
    SystemInfo::SetMachineIdPath(world.tempPath() + "/still-none");  // forgets the cached id
    // With the cached id gone and still no machine id, only the stored device_id file can give the
    // same value again.
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
}

} // namespace
