// The packing tool makes the committed file, byte for byte, from the published topologies.
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(Boundpack, MakesTheCommittedFileFromThePublishedTopologies) {
    namespace fs = std::filesystem;
    const fs::path source(PLATES_TOPOLOGY_DIR);
    const char* const files[] = {
        "Matthews_etal_GPC_2016_MesozoicCenozoic_PlateTopologies_PMAG.gpmlz",
        "Matthews_etal_GPC_2016_Paleozoic_PlateTopologies_PMAG.gpmlz",
        "TopologyBuildingBlocks_AREPS.gpmlz"};
    std::string command = std::string("\"") + PLATES_BOUNDPACK + "\" ";
    const fs::path out = fs::temp_directory_path() / "pangeo-boundpack-test.bin";
    command += "\"" + out.string() + "\" 410 \"" + PLATES_ROTATION_FILE + "\"";
    for (const char* file : files) {
        if (!fs::exists(source / file))
            GTEST_SKIP() << "the published topologies are not here (" << file
                         << "); set PANGEO_TOPOLOGY_DIR to their folder to check the packing";
        command += " \"" + (source / file).string() + "\"";
    }
    command += " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string made = plates_test::readFile(out.string());
    fs::remove(out);
    EXPECT_TRUE(made == plates_test::readFile(std::string(PLATES_DATA_DIR) + "/matthews2016.bin"))
        << "the committed data/boundaries/matthews2016.bin is not what boundpack makes";
}
