/*
 * Masks text in two passes: first the registered values wherever they occur, then whatever follows
 * a sensitive name and a separator. Registered values live in one process-wide set behind a mutex,
 * which the register, forget and redact calls all take. The second pass needs no shared state,
 * since it judges names against fixed word lists. Both passes build a new string and leave the
 * text around the masks unchanged.
 */
#include "engine/log/Redactor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace baize::engine {
namespace {

struct SecretStore {
    std::mutex mutex;
    // The transparent comparator lets find() take a string_view without building a string.
    std::set<std::string, std::less<>> values;
};

SecretStore& Secrets() {
    static SecretStore store;
    return store;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Ends an unquoted value. Stopping at separators, closing brackets and quotes keeps the rest of a
// query or list readable.
bool IsValueEnd(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '&' || c == ',' || c == ';' ||
           c == '}' || c == ']' || c == ')' || c == '"' || c == '\'';
}

// Masks "name=value", "name: value", "\"name\":\"value\"" where name is sensitive.
std::string MaskNamedValues(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Characters outside a name are copied one by one. A name is taken whole, so the "sid"
        // within "inside" is not judged by itself.
        if (!IsNameChar(text[i]) || (i > 0 && IsNameChar(text[i - 1]))) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && IsNameChar(text[end])) {
            ++end;
        }
        const std::string_view name = text.substr(i, end - i);
        out.append(name);
        i = end;
        if (!Redactor::IsSensitiveName(name)) {
            continue;
        }
        // Separator: optional closing quote, spaces, '=' or ':', spaces, optional opening quote.
        size_t j = i;
        if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
            ++j;
        }
        while (j < text.size() && text[j] == ' ') {
            ++j;
        }
        // Without a separator the word is ordinary prose, as in "token expired". Only j has moved
        // past the quote and spaces, so later passes still copy them from i.
        if (j >= text.size() || (text[j] != '=' && text[j] != ':')) {
            continue;
        }
        ++j;
        while (j < text.size() && text[j] == ' ') {
            ++j;
        }
        char quote = 0;
        if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
            quote = text[j++];
        }
        size_t valueEnd = j;
        if (quote != 0) {
            while (valueEnd < text.size() && text[valueEnd] != quote) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the value early and leave its tail readable.
                valueEnd += (text[valueEnd] == '\\' && valueEnd + 1 < text.size()) ? 2 : 1;
            }
            valueEnd = std::min(valueEnd, text.size());
        } else {
            while (valueEnd < text.size() && !IsValueEnd(text[valueEnd])) {
                ++valueEnd;
            }
        }
        // Copies the separator and any opening quote, then the mask in place of the value. For
        // "sid=abc&x=1", i is 3, j is 4 and valueEnd is 7, which gives "sid=***" and resumes at
        // the '&'. An empty value gets no mask.
        out.append(text.substr(i, j - i));
        if (valueEnd > j) {
            out.append(Redactor::kMask);
        }
        i = valueEnd;
    }
    return out;
}

// Every occurrence of every secret is found on the original text before anything is masked:
// masking one secret first could cut another that overlaps it and leave part of it readable.
// The union of the matches is masked, each run of overlapping or touching matches as one mask.
std::string MaskSecrets(std::string_view text, const std::set<std::string, std::less<>>& secrets) {
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    for (const auto& value : secrets) {
        // Advancing by one character rather than by the match length also finds a value that
        // overlaps itself: "ababa" occurs in "abababa" at 0 and at 2, and both are needed to cover
        // all 7 characters.
        for (auto pos = text.find(value); pos != std::string_view::npos;
             pos = text.find(value, pos + 1)) {
            matches.emplace_back(pos, pos + value.size());
        }
    }
    if (matches.empty()) {
        return std::string(text);
    }
    // Merging needs the matches ordered by start; they were collected secret by secret.
    std::sort(matches.begin(), matches.end());
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < matches.size();) {
        const std::size_t start = matches[i].first;
        std::size_t end = matches[i].second;
        // With "abcd" and "cdef" registered, "xabcdefx" has matches 1-5 and 3-7. They merge into
        // 1-7, and the result is "x***x".
        for (++i; i < matches.size() && matches[i].first <= end; ++i) {
            end = std::max(end, matches[i].second);
        }
        out.append(text.substr(copied, start - copied));
        out.append(Redactor::kMask);
        copied = end;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace

void Redactor::RegisterSecret(std::string_view value) {
    if (value.size() < 4) {
        return;
    }
    auto& store = Secrets();
    std::lock_guard lock(store.mutex);
    // The set holds a value once however often it is registered, so a single ForgetSecret removes
    // it.
    store.values.emplace(value);
}

void Redactor::ForgetSecret(std::string_view value) {
    auto& store = Secrets();
    std::lock_guard lock(store.mutex);
    if (auto it = store.values.find(value); it != store.values.end()) {
        store.values.erase(it);
    }
}

void Redactor::ForgetAllSecrets() {
    auto& store = Secrets();
    std::lock_guard lock(store.mutex);
    store.values.clear();
}

bool Redactor::IsSensitiveName(std::string_view name) {
    // These must equal a whole part between '_' or '-': "access_token_id" matches through "token",
    // while "tokenizer" does not match.
    static constexpr std::array<std::string_view, 8> kWords = {
        "sid", "ticket", "tickets", "token", "password", "passwd", "secret", "signature"};
    // Suffixes catch names written without separators, such as "PHPSESSID". "sessionid" has its
    // own entry because it does not end in "sid".
    static constexpr std::array<std::string_view, 5> kSuffixes = {"sid", "token", "ticket",
                                                                  "password", "sessionid"};
    const std::string lower = Lower(name);
    size_t start = 0;
    // The bound includes size() so that a name ending in a separator yields one last empty part,
    // which matches nothing; start then moves past the end and stops the loop.
    while (start <= lower.size()) {
        size_t end = lower.find_first_of("_-", start);
        if (end == std::string::npos) {
            end = lower.size();
        }
        const std::string_view part = std::string_view(lower).substr(start, end - start);
        if (std::find(kWords.begin(), kWords.end(), part) != kWords.end() || part == "session") {
            return true;
        }
        start = end + 1;
    }
    return std::any_of(kSuffixes.begin(), kSuffixes.end(),
                       [&](std::string_view s) { return EndsWith(lower, s); });
}

std::string Redactor::Redact(std::string_view text) {
    std::string masked;
    {
        auto& store = Secrets();
        std::lock_guard lock(store.mutex);
        // Registered values go first, on the unaltered text. With "ab&cd" registered, masking
        // "sid=ab&cd" by name first would replace only "ab", and the full value would no longer be
        // found.
        masked = MaskSecrets(text, store.values);
    }
    return MaskNamedValues(masked);
}

std::string Redactor::DescribeConnection(std::string_view host, int port, std::string_view group) {
    std::string out(host);
    out += ':';
    out += std::to_string(port);
    out += " group=";
    out += group;
    return Redact(out);
}

}  // namespace baize::engine
