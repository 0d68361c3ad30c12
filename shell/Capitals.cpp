/*
 * Upper-cases text one code point at a time and joins surrogate pairs before mapping, so a
 * character outside the basic plane stays one character.
 */
#include "shell/Capitals.h"

namespace ward::shell {

QString Capitals(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const auto append = [&out](char32_t c) {
        if (QChar::requiresSurrogates(c)) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(char16_t(c)));
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // A valid high-low pair becomes one code point for toUpper, and append splits the
            // result back into two units.
            append(QChar::toUpper(QChar::surrogateToUcs4(ch, text[i + 1])));
            ++i;
        } else {
            append(QChar::toUpper(char32_t(ch.unicode()))); // a lone surrogate stays as it is
        }
    }
    return out;
}

} // namespace ward::shell
