/*
 * A recursive-descent parser that goes over the bytes once: a cursor moves from at_ to end_, and
 * each method consumes the piece of grammar it stands for. The first mismatch gives nothing, and
 * that result passes up through the nested readers until the whole text is refused. Nothing
 * rewinds after such a failure, so one Reader serves one call of links(). Blanks are skipped in
 * front of tokens, while the inside of a string or a key is read byte by byte.
 */
#include "library/link_reader.h"

#include <cstring>

namespace vintari {
namespace {

class Reader {
public:
    // Only pointers are kept, so the bytes must outlive the Reader; the links it returns hold text
    // of their own.
    explicit Reader(QByteArrayView bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    std::optional<QList<WebLink>> links()
    {
        QList<WebLink> links;
        const bool read = array([&] {
            std::optional<WebLink> link = this->link();
            if (link)
                links << std::move(*link);
            return link.has_value();
        });
        space();
        // Blanks may follow the closing bracket and nothing else: "[] x" is refused although its
        // array was read in full.
        if (!read || at_ != end_)
            return std::nullopt;
        return links;
    }

private:
    const char* at_;
    const char* end_;

    void space()
    {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }

    // Blanks are skipped here and in word(), so callers never deal with spacing. On a mismatch
    // nothing but blanks is consumed, which lets a caller try another token at the same place.
    bool take(char c)
    {
        space();
        if (at_ == end_ || *at_ != c)
            return false;
        ++at_;
        return true;
    }

    // Compares a prefix and does not look at what comes after it: "nullx" passes here, and is
    // refused by the caller's next take(), which finds neither a comma nor a closing brace.
    bool word(const char* literal)
    {
        space();
        const std::size_t n = std::strlen(literal);
        // The length is compared first, so that memcmp never reads beyond end_.
        if (std::size_t(end_ - at_) < n || std::memcmp(at_, literal, n) != 0)
            return false;
        at_ += n;
        return true;
    }

    // Plain UTF-8 only: an ill-formed sequence or an encoded surrogate is left to the general
    // route, whatever it makes of it.
    static bool wellFormed(const unsigned char* s, const unsigned char* end)
    {
        while (s < end) {
            const unsigned char c = *s;
            if (c < 0x80) {
                ++s;
                continue;
            }
            int extra = 0;
            // `least` is the smallest value that needs a sequence of this length. It exposes
            // overlong forms: C0 80 decodes to 0, which is below 0x80, and is refused.
            char32_t value = 0, least = 0;
            if ((c & 0xE0) == 0xC0) {
                extra = 1, value = c & 0x1F, least = 0x80;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2, value = c & 0x0F, least = 0x800;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3, value = c & 0x07, least = 0x10000;
            } else {
                return false;
            }
            // The lead byte and its `extra` continuation bytes must all lie before `end`; a
            // sequence cut short is refused before s[i] is read.
            if (end - s <= extra)
                return false;
            for (int i = 1; i <= extra; ++i) {
                if ((s[i] & 0xC0) != 0x80)
                    return false;
                // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and
                // ends as 0x20AC.
                value = (value << 6) | (s[i] & 0x3F);
            }
            if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
                return false;
            s += extra + 1;
        }
        return true;
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Collects the text in runs that end at a backslash or the closing quote, checking and
    // converting each run by itself. That cannot split a character, since bytes of a multi-byte
    // UTF-8 sequence are all 0x80 or above and so never look like a quote or a backslash.
    std::optional<QString> string()
    {
        if (!take('"'))
            return std::nullopt;
        QString text;
        for (;;) {
            const char* run = at_;
            bool ascii = true;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\') {
                const auto c = static_cast<unsigned char>(*at_);
                // JSON allows control characters in a string only as escapes, so a raw newline or
                // tab refuses the text.
                if (c < 0x20)
                    return std::nullopt;
                ascii = ascii && c < 0x80;
                ++at_;
            }
            if (at_ == end_)
                return std::nullopt;
            // Checked before the conversion, because fromUtf8 puts replacement characters in place
            // of bad bytes without reporting them. A pure ASCII run needs no check and takes the
            // cheaper Latin-1 conversion.
            if (!ascii) {
                const auto* s = reinterpret_cast<const unsigned char*>(run);
                if (!wellFormed(s, s + (at_ - run)))
                    return std::nullopt;
            }
            const QByteArrayView piece(run, at_ - run);
            if (*at_ == '"' && text.isEmpty()) { // the usual string: no escapes, one allocation
                ++at_;
                return ascii ? QString::fromLatin1(piece) : QString::fromUtf8(piece);
            }
            if (!piece.isEmpty())
                text += ascii ? QString::fromLatin1(piece) : QString::fromUtf8(piece);
            // The scan stopped on a quote or a backslash, and either is consumed here. For a\nb
            // the run "a" is added, escape() adds the newline, and the next round adds "b" and
            // returns at the quote.
            if (*at_++ == '"')
                return text;
            // escape() reads its first byte without a check of its own, so a text that ends right
            // after the backslash has to be stopped here.
            if (at_ == end_ || !escape(text))
                return std::nullopt;
        }
    }

    // The character of the escape after a backslash, added to `text`; false for one we do not take.
    bool escape(QString& text)
    {
        switch (*at_++) {
        case '"': text += u'"'; return true;
        case '\\': text += u'\\'; return true;
        case '/': text += u'/'; return true;
        case 'b': text += u'\b'; return true;
        case 'f': text += u'\f'; return true;
        case 'n': text += u'\n'; return true;
        case 'r': text += u'\r'; return true;
        case 't': text += u'\t'; return true;
        case 'u': break;
        default: return false;
        }
        if (end_ - at_ < 4)
            return false;
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(at_[i]);
            if (digit < 0)
                return false;
            // Four digits, most significant first: 00e9 goes 0, 0, 14, 233, which is U+00E9.
            unit = unit * 16 + digit;
        }
        at_ += 4;
        if (unit >= 0xD800 && unit <= 0xDFFF) // a surrogate: the general route decides
            return false;
        text += QChar(char16_t(unit));
        return true;
    }

    // "[", the items `item` reads (false when one is not there), and "]".
    template <typename Item>
    bool array(Item item)
    {
        if (!take('['))
            return false;
        // An empty array succeeds without calling `item`. After a comma another item is required,
        // so a trailing comma as in "[{...},]" fails inside `item`.
        if (take(']'))
            return true;
        do {
            if (!item())
                return false;
        } while (take(','));
        return take(']');
    }

    // A member's name as it stands between its quotes: the names we write have no escapes,
    // and one that has is the general route's.
    std::optional<QByteArrayView> key()
    {
        if (!take('"'))
            return std::nullopt;
        // The name is a view into the input, not a copy. Bytes from 0x80 up pass unchecked, since
        // such a name equals none of those compared with it and the text is then refused.
        const char* name = at_;
        while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20)
            ++at_;
        if (at_ == end_ || *at_ != '"')
            return std::nullopt;
        const QByteArrayView found(name, at_ - name);
        ++at_;
        if (!take(':'))
            return std::nullopt;
        return found;
    }

    // The JSON null, or nothing read.
    bool null() { return word("null"); }

    // An empty array gives an empty list, which link() keeps distinct from null, where the
    // keywords stay absent. One item that is not a string refuses the whole list.
    std::optional<QStringList> strings()
    {
        QStringList list;
        const bool read = array([&] {
            std::optional<QString> text = string();
            if (text)
                list << std::move(*text);
            return text.has_value();
        });
        if (!read)
            return std::nullopt;
        return list;
    }

    // The browser is required and must not be empty; `isolated` may be left out and then counts as
    // false. Unlike the optional members of a link, neither of the two may be null.
    std::optional<WindowMode> window()
    {
        if (!take('{'))
            return std::nullopt;
        std::optional<QString> browser;
        std::optional<bool> isolated;
        do {
            const std::optional<QByteArrayView> key = this->key();
            if (!key)
                return std::nullopt;
            // The test for a value already read sends a repeated member on to the final else,
            // which refuses it.
            if (*key == "browser" && !browser) {
                browser = string();
                if (!browser || browser->isEmpty())
                    return std::nullopt;
            } else if (*key == "isolated" && !isolated) {
                if (word("true"))
                    isolated = true;
                else if (word("false"))
                    isolated = false;
                else
                    return std::nullopt;
            } else {
                return std::nullopt;
            }
        } while (take(','));
        if (!take('}') || !browser)
            return std::nullopt;
        return WindowMode{*browser, isolated.value_or(false)};
    }

    std::optional<WebLink> link()
    {
        if (!take('{'))
            return std::nullopt;
        WebLink link;
        // One bit for each member, so that `seen` answers both whether a member is repeated and
        // whether the required ones came.
        enum Seen { Id = 1, Name = 2, Url = 4, AppName = 8, Keywords = 16, Window = 32 };
        int seen = 0;
        // Each member once; a repeated or unknown one is the general route's.
        auto first = [&](Seen member) {
            if (seen & member)
                return false;
            seen |= member;
            return true;
        };
        do {
            const std::optional<QByteArrayView> key = this->key();
            if (!key)
                return std::nullopt;
            // The three required strings share the read below the chain. null is refused for them,
            // because string() insists on a quote.
            QString* text = nullptr;
            // first() runs only when the name matches, so a bit is set for that member alone; a
            // repeated name fails here, matches no later branch and ends in the final else.
            if (*key == "id" && first(Id)) {
                text = &link.id;
            } else if (*key == "name" && first(Name)) {
                text = &link.name;
            } else if (*key == "url" && first(Url)) {
                text = &link.url;
            } else if (*key == "appName" && first(AppName)) {
                // null() is tried first and consumes the word only when it is there, leaving the
                // optional absent; otherwise the value must be a string. Keywords and window
                // follow the same pattern.
                if (!null() && !(link.appName = string()))
                    return std::nullopt;
            } else if (*key == "keywords" && first(Keywords)) {
                if (!null() && !(link.keywords = strings()))
                    return std::nullopt;
            } else if (*key == "window" && first(Window)) {
                if (!null() && !(link.window = window()))
                    return std::nullopt;
            } else {
                return std::nullopt;
            }
            if (text) {
                std::optional<QString> value = string();
                if (!value)
                    return std::nullopt;
                *text = std::move(*value);
            }
        } while (take(','));
        // The mask is 1 + 2 + 4 = 7. A link with id, url and window has seen = 37, and 37 & 7 is
        // 5, so the missing name refuses it.
        if (!take('}') || (seen & (Id | Name | Url)) != (Id | Name | Url))
            return std::nullopt;
        return link;
    }
};

} // namespace

std::optional<QList<WebLink>> readCommonLinks(QByteArrayView bytes)
{
    return Reader(bytes).links();
}

} // namespace vintari
