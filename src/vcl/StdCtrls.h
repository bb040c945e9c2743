// Push buttons (labels arrive with the label controls).
#pragma once

#include "Controls.h"

namespace vcl {

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);

protected:
    void ApplyPeerText() override;
};

} // namespace vcl
