#include "support/AccessibilitySwitch.h"

// Qt's own accessibility tests switch it on the same way: the public switch
// only tells observers, while the platform's decides what is announced.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace testsupport {

bool SetAccessibilityActive(bool Active) {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* accessibility = integration ? integration->accessibility() : nullptr;
    if (!accessibility)
        return false;
    accessibility->setActive(Active);
    return true;
}

} // namespace testsupport
