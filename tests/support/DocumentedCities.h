// Reconstructed positions of six cities at the era ages (65, 135, 200, 225 Ma),
// worked out independently of this program for the data's documentation and
// rounded to 0.1 degree. Names are identifiers, so that they can name test rows.
#pragma once

#include "drift/rotation.h"

namespace testdata {

struct DocumentedCity {
    const char* name;
    drift::GeoPoint present;
    int plate;
    drift::GeoPoint at[4]; // at kDocumentedAges
};

inline constexpr double kDocumentedAges[] = {65, 135, 200, 225};

inline constexpr DocumentedCity kDocumentedCities[] = {
    {"CapeTown",
     {18.42, -33.92},
     701,
     {{11.8, -50.1}, {-16.1, -41.7}, {4.2, -47.4}, {-8.3, -59.2}}},
    {"Philadelphia",
     {-75.16, 39.95},
     101,
     {{-42.1, 36.8}, {-8.7, 33.8}, {-12.3, 15.8}, {-11.4, 5.4}}},
    {"London", {-0.13, 51.51}, 315, {{5.7, 40.0}, {31.8, 35.9}, {13.0, 38.6}, {14.7, 25.1}}},
    {"Mumbai", {72.88, 19.08}, 501, {{61.8, -24.0}, {39.4, -43.5}, {49.0, -19.8}, {49.7, -33.7}}},
    {"Canberra",
     {149.13, -35.28},
     801,
     {{165.3, -53.5}, {158.0, -78.9}, {97.9, -57.0}, {119.9, -60.7}}},
    {"SaoPaulo",
     {-46.63, -23.55},
     201,
     {{-28.0, -31.5}, {-6.3, -22.9}, {2.8, -27.3}, {-3.7, -39.2}}},
};

} // namespace testdata
