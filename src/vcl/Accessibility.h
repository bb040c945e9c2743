// What assistive technology sees of the controls drawn on a window (labels,
// links, pictures): their light peers get an accessible interface that takes
// its role, name and description from the control.
#pragma once

namespace vcl {

// Makes Qt's accessibility ask the layer first for graphic controls' peers.
// Installed once; later calls do nothing.
void InstallAccessibleFactory();

} // namespace vcl
