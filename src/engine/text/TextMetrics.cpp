/*
 * Breaks UTF-8 text into lines and measures them in a given font. Layout does the main work: it
 * splits the text at newlines, wraps paragraphs that are too wide and records each line beside its
 * width. PreferredSize keeps only the overall size from that, and BestFitSize repeats it at
 * different font sizes to search for one that fits a box.
 */
#include "engine/text/TextMetrics.h"

#include <algorithm>

namespace baize::engine {
namespace {

// Bytes of the UTF-8 sequence that starts with lead.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    // The top bits of the lead byte give the length: 0xE4 masked with 0xF0 is 0xE0, so three
    // bytes.
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    // A stray continuation byte or invalid lead counts as one byte, so the caller's loop still
    // advances.
    return 1;
}

// Returns at least one entry and keeps empty lines: "a\r\n\nb" gives "a", "" and "b", and a
// trailing newline adds a final empty entry.
std::vector<std::string> SplitParagraphs(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out.push_back(line);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

int TextMetrics::Measure(TTF_Font* font, const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

TextLayout TextMetrics::Layout(const std::string& text, const std::string& fontName, int size,
                               float wrapWidth) {
    TTF_Font* font = fonts_.Get(fontName, size);
    TextLayout layout;
    layout.lineSkip = TTF_FontLineSkip(font);
    layout.lineHeight = TTF_FontHeight(font);
    // Empty text yields no lines, but the line metrics are already filled in.
    if (text.empty()) {
        return layout;
    }
    const bool wrap = wrapWidth > 0.0f;
    auto fits = [&](const std::string& line) {
        return !wrap || static_cast<float>(Measure(font, line)) <= wrapWidth;
    };
    auto push = [&](const std::string& line) {
        layout.lines.push_back(line);
        layout.widths.push_back(Measure(font, line));
    };
    for (const std::string& paragraph : SplitParagraphs(text)) {
        // A paragraph that fits is kept exactly as written, including leading and trailing spaces.
        if (!wrap || fits(paragraph)) {
            push(paragraph);
            continue;
        }
        std::string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            // Next word with the spaces before it.
            std::size_t wordStart = i;
            while (wordStart < paragraph.size() && paragraph[wordStart] == ' ') {
                ++wordStart;
            }
            std::size_t wordEnd = wordStart;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ') {
                ++wordEnd;
            }
            const std::string spaces = paragraph.substr(i, wordStart - i);
            const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
            i = wordEnd;
            if (word.empty()) {
                break;  // trailing spaces do not start a line
            }
            // Spaces survive only between words on the same line. With one unit per character and
            // a width of 5, "aa  bb cc" becomes "aa" and "bb cc": the two spaces at the break are
            // dropped.
            if (!line.empty() && fits(line + spaces + word)) {
                line += spaces + word;
                continue;
            }
            if (!line.empty()) {
                push(line);
                line.clear();
            }
            if (fits(word)) {
                line = word;
                continue;
            }
            // A word wider than the box: break it between characters, at least one per line.
            std::size_t c = 0;
            while (c < word.size()) {
                std::string piece;
                while (c < word.size()) {
                    const std::size_t n = SequenceLength(static_cast<unsigned char>(word[c]));
                    const std::string next = piece + word.substr(c, n);
                    // An empty piece accepts its first character even when that is too wide;
                    // otherwise c would never advance in a very narrow box.
                    if (!piece.empty() && !fits(next)) {
                        break;
                    }
                    piece = next;
                    c += n;
                }
                // Full pieces are pushed, but the last one stays open so the next word can join
                // it. At a width of 3, "abcdefgh" pushes "abc" and "def" and leaves "gh" in line.
                if (c < word.size()) {
                    push(piece);
                } else {
                    line = piece;
                }
            }
        }
        // Runs even when line is empty, so an overlong paragraph of spaces still takes up one
        // line.
        push(line);
    }
    int widest = 0;
    for (int w : layout.widths) {
        widest = std::max(widest, w);
    }
    const int count = static_cast<int>(layout.lines.size());
    layout.size.width = static_cast<float>(widest);
    // The skip applies between lines and the full height to the last one: three lines with skip 20
    // and height 18 give 2 * 20 + 18 = 58.
    layout.size.height = static_cast<float>((count - 1) * layout.lineSkip + layout.lineHeight);
    return layout;
}

TextSize TextMetrics::PreferredSize(const std::string& text, const std::string& font, int size,
                                    float wrapWidth) {
    return Layout(text, font, size, wrapWidth).size;
}

int TextMetrics::BestFitSize(const std::string& text, const std::string& font, float width,
                             float height, int minSize, int maxSize, bool wrap) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    auto fitsAt = [&](int size) {
        // With wrap off, a width of 0 disables line breaking, yet the unbroken text must still fit
        // within width.
        const TextSize s = PreferredSize(text, font, size, wrap ? width : 0.0f);
        return s.width <= width && s.height <= height;
    };
    if (!fitsAt(minSize)) {
        // The smallest size is returned even though the text overflows the box.
        return minSize;
    }
    // Sizes grow the text almost monotonically; search, then step down past any wrap jitter.
    int lo = minSize;
    int hi = maxSize;
    while (lo < hi) {
        // Rounds up so the range shrinks on each pass: with lo 4 and hi 5, mid is 5, whereas
        // rounding down would give 4 and lo = mid would repeat forever.
        const int mid = lo + (hi - lo + 1) / 2;
        if (fitsAt(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    while (lo > minSize && !fitsAt(lo)) {
        --lo;
    }
    return lo;
}

}  // namespace baize::engine
