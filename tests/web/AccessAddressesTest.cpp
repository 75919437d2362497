// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/AccessAddresses.h"

#include <gtest/gtest.h>

namespace {

QStringList firstAddresses(int count) {
    QStringList addresses;
    for (int n = 1; n <= count; ++n)
        addresses.append(QStringLiteral("10.0.0.%1").arg(n));
    return addresses;
}

TEST(AccessAddresses, ComposesThePartsExactlyAsTyped) {
    struct Case {
        const char* login;
        const char* password;
        const char* ip;
        const char* port;
        const char* page;
        const char* address;
    };
    const Case cases[] = {
        {"user", "1", "192.168.1.20", "8012", "manage", "http://user:1@192.168.1.20:8012/manage"},
        {"a:b", "c@d", "10.0.0.1", "80", "x", "http://a:b:c@d@10.0.0.1:80/x"},
        {" u ", " p", "", " 8012 ", "", "http:// u : p@: 8012 /"},
        {"", "", "", "", "", "http://:@:/"},
        {"пользователь", "пароль", "1.2.3.4", "$1F40", "страница",
         "http://пользователь:пароль@1.2.3.4:$1F40/страница"},
        {"%1", "%2", "ip", "port", "/p?q#r", "http://%1:%2@ip:port//p?q#r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccessAddresses::compose(QString::fromUtf8(c.login),
                                           QString::fromUtf8(c.password), QString::fromUtf8(c.ip),
                                           QString::fromUtf8(c.port), QString::fromUtf8(c.page)),
                  QString::fromUtf8(c.address));
}

TEST(AccessAddresses, TheListShowsItsLastAddressOnlyWhenItHoldsOneToFour) {
    const QString before = QStringLiteral("kept");
    const char* const expected[] = {"kept",     "10.0.0.1", "10.0.0.2", "10.0.0.3",
                                    "10.0.0.4", "kept",     "kept"};
    for (int count = 0; count <= 6; ++count)
        EXPECT_EQ(AccessAddresses::afterListing(firstAddresses(count), before),
                  QLatin1String(expected[count]))
            << count << " addresses";
}

TEST(AccessAddresses, TheArrowsFollowTheNumberOfAddresses) {
    struct Case {
        int count;
        const char* shown;
        const char* next;
    };
    const Case cases[] = {
        {0, "", ""},
        {0, "9.9.9.9", "9.9.9.9"},
        {1, "", "10.0.0.1"},
        {1, "10.0.0.1", "10.0.0.1"},
        {1, "edited", "10.0.0.1"},
        {2, "10.0.0.2", "10.0.0.1"}, // the second is shown at start: the first comes next
        {2, "10.0.0.1", "10.0.0.2"},
        {2, "", "10.0.0.1"},
        {2, "other", "10.0.0.1"},
        {3, "10.0.0.3", "10.0.0.3"},
        {3, "10.0.0.1", "10.0.0.1"},
        {4, "10.0.0.4", "10.0.0.4"},
        {5, "", ""},
        {6, "10.0.0.2", "10.0.0.2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccessAddresses::nextAddress(firstAddresses(c.count), QLatin1String(c.shown)),
                  QLatin1String(c.next))
            << c.count << " addresses, showing '" << c.shown << "'";
}

TEST(AccessAddresses, ADoubleClickPicksOnlyFromTheFirstFive) {
    const QStringList seven = firstAddresses(7);
    const QString before = QStringLiteral("kept");
    struct Case {
        int count;
        int index;
        const char* shown;
    };
    const Case cases[] = {
        {7, 0, "10.0.0.1"}, {7, 4, "10.0.0.5"}, {7, 5, "kept"}, {7, 6, "kept"},
        {7, -1, "kept"},    {3, 2, "10.0.0.3"}, {3, 3, "kept"}, {0, 0, "kept"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccessAddresses::picked(firstAddresses(c.count), c.index, before),
                  QLatin1String(c.shown))
            << c.count << " addresses, entry " << c.index;
}

} // namespace
