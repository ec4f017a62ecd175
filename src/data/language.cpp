/*
 * Settles which language's texts to use. A locale name becomes a SystemLanguage, which
 * language_folder needs only when the record's own code names none of the three folders.
 */
#include "data/language.hpp"

#include <cstdlib>

namespace chipstorm {

SystemLanguage system_language_of_locale(std::string_view m_locale) {
    if (m_locale.starts_with("ko")) return SystemLanguage::Korean;
    if (m_locale.starts_with("ja")) return SystemLanguage::Japanese;
    return SystemLanguage::Other;
}

SystemLanguage desktop_system_language() {
    // The first variable that is set and not empty decides alone: LC_ALL=C gives Other even when
    // LANG is ko_KR.UTF-8.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return system_language_of_locale(value);
    }
    return SystemLanguage::Other;
}

std::string language_folder(std::string_view m_language_code, SystemLanguage m_system) {
    if (m_language_code == "en" || m_language_code == "ko" || m_language_code == "jp") {
        return std::string(m_language_code) + "/";
    }
    // Locales say "ja" but the folder is "jp/", so the two spellings must not be merged.
    switch (m_system) {
        case SystemLanguage::Korean:
            return "ko/";
        case SystemLanguage::Japanese:
            return "jp/";
        case SystemLanguage::Other:
            break;
    }
    return "en/";
}

}  // namespace chipstorm
