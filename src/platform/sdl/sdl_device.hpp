#pragma once
// The desktop's clipboard and browser through SDL.

#include "platform/core/device.hpp"

namespace engine {

class SdlDevice : public Device {
public:
    void set_clipboard_text(std::string_view text) override;
    [[nodiscard]] std::string clipboard_text() const override;
    bool open_url(std::string_view url) override;
};

}  // namespace engine
