#pragma once
// Which language folder the texts come from.

#include <string>
#include <string_view>

namespace chipstorm {

enum class SystemLanguage { Korean, Japanese, Other };

// The desktop's locale: LC_ALL, then LC_MESSAGES, then LANG ("ko*" Korean, "ja*" Japanese).
SystemLanguage desktop_system_language();
SystemLanguage system_language_of_locale(std::string_view m_locale);

// "en/", "ko/" or "jp/": a record's language code wins when it names one of them.
std::string language_folder(std::string_view m_language_code, SystemLanguage m_system);

}  // namespace chipstorm
