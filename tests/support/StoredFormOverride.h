// Stands in for stored forms while a test runs: every override it set, and
// any other, is cleared when it goes, even when the test fails half-way.
#pragma once

#include "vcl/FormReader.h"

#include <string>

namespace testsupport {

class StoredFormOverride {
public:
    StoredFormOverride() = default;
    StoredFormOverride(const std::string& ClassName, const std::string& Text) {
        Set(ClassName, Text);
    }
    ~StoredFormOverride() { Clear(); }
    StoredFormOverride(const StoredFormOverride&) = delete;
    StoredFormOverride& operator=(const StoredFormOverride&) = delete;

    void Set(const std::string& ClassName, const std::string& Text) {
        vcl::OverrideStoredForm(ClassName, Text);
    }
    void Clear() { vcl::ClearStoredFormOverrides(); }
};

} // namespace testsupport
