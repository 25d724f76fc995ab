/*
 * Formatters that turn one text into another, each usable alone or inside a CompositeTextFormater.
 */
#include "shell/localization/TextFormaters.h"

#include <locale>
#include <string_view>

#include "shell/localization/CompositeFormat.h"
#include "shell/localization/Utf8.h"

namespace baize::shell {
namespace {

// Built on first use and then kept. std::locale throws for a name the system lacks, so each
// failure moves on to the next choice, ending with the classic locale, which always exists.
const std::locale& CaseLocale() {
    static const std::locale locale = [] {
        try {
            std::locale user("");
            if (user.name().find("UTF-8") != std::string::npos ||
                user.name().find("utf8") != std::string::npos) {
                return user;
            }
        } catch (const std::exception&) {
        }
        try {
            return std::locale("C.UTF-8");
        } catch (const std::exception&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

}  // namespace

std::string AppendTextFormater::Format(const std::string& preformat) {
    // The joined text is the format, so a literal brace in any of the three parts must be doubled.
    return CompositeFormat(BeforeText + preformat + AfterText, parameters);
}

std::string CompositeTextFormater::Format(const std::string& preformat) {
    std::string text = preformat;
    for (const auto& formater : formaters) {
        if (formater) {
            text = formater->Format(text);
        }
    }
    return text;
}

std::string SplitTextFormatter::Format(const std::string& preformat) {
    // Counts code points, not bytes: ten Thai letters are 30 bytes and still stay on one line.
    if (DecodeUtf8(preformat).size() <= 10) {
        return preformat;
    }
    const auto blank = preformat.find(' ');
    if (blank == std::string::npos) {
        return preformat;
    }
    return preformat.substr(0, blank + 1) + "\n" + preformat.substr(blank + 1);
}

std::string ToUpperFormater::Format(const std::string& preformat) {
    std::u32string text = DecodeUtf8(preformat);
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(CaseLocale());
    for (auto& c : text) {
        // Maps one character to one, so the number of characters stays the same.
        c = static_cast<char32_t>(facet.toupper(static_cast<wchar_t>(c)));
    }
    return EncodeUtf8(text);
}

}  // namespace baize::shell
