// The window's Windows-1252 boundary against Qt's ICU codec, byte for byte.

#include <QStringDecoder>
#include <QTest>

#include "qt/qt_text.h"

// Decoding is compared with ICU one byte at a time, while encoding is checked on a single string
// mixing characters inside and outside the code page.
class QtTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windows1252AgreesWithIcu() {
        QStringDecoder icu("windows-1252");
        QVERIFY(icu.isValid());
        for (int byte = 0; byte < 256; ++byte) {
            if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
                continue; // undefined in the code page
            const char c = static_cast<char>(byte);
            // The explicit length of 1 lets byte 0 be compared as a character, not taken as a
            // terminator.
            QCOMPARE(tallbrio::FromWindows1252({&c, 1}), icu.decode(QByteArrayView(&c, 1)));
        }
    }

    void unwritableCharactersBecomeQuestionMarks() {
        // å becomes the single byte 0xE5; √ has no code there, so "?" replaces it.
        QCOMPARE(tallbrio::ToWindows1252WithQuestionMarks(QStringLiteral("Klokka er nå √")),
                 std::string("Klokka er n\xE5 ?"));
    }
};

QTEST_GUILESS_MAIN(QtTextTest)
#include "qt_text_test.moc"
