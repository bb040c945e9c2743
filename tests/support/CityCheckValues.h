// Where cities were at ages of the two later models, worked out independently of this program:
// the rows of the data's README, then more worked out the same way by
// tests/drift/reference_positions.py (at ages between rows too). Plain data, so that the tests of
// the desktop's catalogue and of the engine's plain core (also compiled to WebAssembly) share it.
#pragma once

namespace testdata {

struct CityCheckValue {
    const char* model; // the catalogue's id
    const char* place;
    double lat, lon; // today
    double age;
    int plate;
    double thenLat, thenLon;
};

inline constexpr CityCheckValue kCityCheckValues[] = {
    {"merdith2021", "Paris", 48.86, 2.35, 300, 305, 5.08, 21.18},
    {"merdith2021", "Paris", 48.86, 2.35, 540, 305, -49.34, -2.84},
    {"merdith2021", "Kinshasa", -4.32, 15.31, 750, 701, -32.34, 40.21},
    {"merdith2021", "Kinshasa", -4.32, 15.31, 1000, 701, -46.84, 48.28},
    {"merdith2021", "Winnipeg", 49.90, -97.14, 1000, 101, 3.23, 137.14},
    {"paleomap", "Paris", 48.86, 2.35, 300, 305, 0.62, 14.78},
    {"paleomap", "Kinshasa", -4.32, 15.31, 540, 701, -47.93, 175.79},
    {"paleomap", "Ulaanbaatar", 47.89, 106.91, 700, 401, -22.01, -67.25},
    {"paleomap", "Winnipeg", 49.90, -97.14, 700, 101, -22.09, -158.01},
    // Worked out for these tests.
    {"merdith2021", "Delhi", 28.61, 77.21, 477.7, 501, -33.15, 115.71},
    {"merdith2021", "Moscow", 55.75, 37.62, 999.5, 302, -44.04, 153.37},
    {"merdith2021", "Beijing", 39.90, 116.40, 412, 601, 26.62, 104.63},
    {"paleomap", "Sydney", -33.87, 151.21, 633.3, 801, 19.92, -153.27},
    {"paleomap", "Delhi", 28.61, 77.21, 477.7, 501, -17.24, 160.76},
    {"paleomap", "Moscow", 55.75, 37.62, 123.4, 301, 46.95, 42.69},
    {"paleomap", "Beijing", 39.90, 116.40, 412, 604, -21.82, 111.76},
};

} // namespace testdata
