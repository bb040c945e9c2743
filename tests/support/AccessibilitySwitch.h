// Turns Qt's accessibility on as a screen reader would, so that tests see the
// events it would hear; off again leaves the platform as it was.
#pragma once

namespace testsupport {

// Answers false when the platform has no accessibility at all.
bool SetAccessibilityActive(bool Active);

} // namespace testsupport
