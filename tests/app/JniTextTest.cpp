// Texts between UTF-8 and Java strings, checked against the JVM's own idea of the string.

#include "engine/jni/JniHelper.h"
#include "support/JavaPart.h"

#include <gtest/gtest.h>

namespace {

class JniTextTest : public javapart::Test { };

// The UTF-16 units the JVM holds for the string.
std::u16string unitsOf(JNIEnv* env, jstring text)
{
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return units;
}

} // namespace

TEST_F(JniTextTest, Utf8BecomesTheSameJavaStringAndBack)
{
    struct Case {
        const char* utf8;
        std::u16string units;
    };
    const Case cases[] = {
        { "", u"" },
        { "V1.0.3", u"V1.0.3" },
        { "\xEC\x95\x8C\xEB\x9E\x8C", u"\uC54C\uB78C" }, // Korean
        { "\xE3\x82\xA2\xE3\x83\xA9\xE3\x83\xBC\xE3\x83\xA0", u"\u30A2\u30E9\u30FC\u30E0" }, // Japanese
        { "\xF0\x9F\x98\x80", u"\xD83D\xDE00" }, // beyond the BMP: a surrogate pair
        { "a\xC3\xA9z", u"a\u00E9z" },
    };
    JNIEnv* env = testjvm::env();
    for (const Case& c : cases) {
        jstring text = engine::JniHelper::newString(env, c.utf8);
        ASSERT_NE(text, nullptr) << c.utf8;
        EXPECT_EQ(unitsOf(env, text), c.units) << c.utf8;
        EXPECT_EQ(engine::JniHelper::jstringToString(env, text), c.utf8);
        env->DeleteLocalRef(text);
    }
}

TEST_F(JniTextTest, BrokenInputBecomesReplacementCharacters)
{
    struct Case {
        std::string utf8;
        std::u16string units;
    };
    const Case cases[] = {
        { "a\xFF"
          "b",
            u"a\uFFFDb" }, // a byte that never starts a character
        { "\xC3", u"\uFFFD" }, // cut short
        { "\xC0\xAF", u"\uFFFD\uFFFD" }, // overlong '/'
        { "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD" }, // an encoded surrogate
        { "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" }, // past U+10FFFF
    };
    JNIEnv* env = testjvm::env();
    for (const Case& c : cases) {
        jstring text = engine::JniHelper::newString(env, c.utf8);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(unitsOf(env, text), c.units);
        env->DeleteLocalRef(text);
    }
}

TEST_F(JniTextTest, LoneSurrogatesFromJavaBecomeReplacementCharacters)
{
    JNIEnv* env = testjvm::env();
    const jchar units[] = { u'x', 0xD800, u'y', 0xDC00 };
    jstring text = env->NewString(units, 4);
    EXPECT_EQ(engine::JniHelper::jstringToString(env, text), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
    env->DeleteLocalRef(text);
    EXPECT_EQ(engine::JniHelper::jstringToString(env, nullptr), "");
}
