// The plate boundaries' library and the reconstruction engine share their sphere: the same
// rotation file gives both the same rotations, and the committed topologies read.
#include "drift/model.h"
#include "drift/rotation.h"
#include "plates/Resolver.h"
#include "plates/Rotations.h"
#include "plates/Topology.h"

#include "CoreData.h"

#include <gtest/gtest.h>

using namespace drift;

TEST(Plates, BothEnginesTurnEveryPlateAlikeByTheSameRotationFile) {
    const std::string text = core_test::sourceFile(core_test::kMatthewsRotations);
    const RotationModel model = RotationModel::parse(text);
    const plates::Rotations rotations = plates::Rotations::parse(text);
    int compared = 0;
    for (const double age : {0.0, 12.5, 65.0, 200.0, 399.9})
        for (const int plate : model.plates()) {
            const auto a = model.total(plate, age);
            const auto b = rotations.total(plate, age);
            ASSERT_EQ(a.has_value(), b.has_value()) << plate << " at " << age;
            if (!a)
                continue;
            const Vec3 p = toVector({12, 34});
            const Vec3 pa = a->rotate(p), pb = b->rotate(p);
            EXPECT_LT(plates::angleBetween(pa, pb), 1e-12) << plate << " at " << age;
            ++compared;
        }
    EXPECT_GT(compared, 500);
}

TEST(Plates, TheCommittedTopologiesReadAndResolve) {
    const std::vector<std::uint8_t> bytes =
        core_test::sourceBytes("data/boundaries/matthews2016.bin");
    const plates::Topology topology = plates::Topology::unpack(bytes);
    EXPECT_EQ(topology.pack(), bytes);
    const plates::Rotations rotations =
        plates::Rotations::parse(core_test::sourceFile(core_test::kMatthewsRotations));
    const plates::Resolver resolver(topology, rotations);
    const plates::Resolution today = resolver.resolve(0);
    EXPECT_GT(today.plates.size(), 10u);
    // Mid-ocean, in the middle of Africa and of the Pacific, there is a plate.
    EXPECT_NE(today.plateAt(plates::fromLatLon(0, 20)), nullptr);
    EXPECT_NE(today.plateAt(plates::fromLatLon(-10, -140)), nullptr);
}
