#include "settings/settings.h"

#include <QFileInfo>

namespace {

const char kDefaultPortal[] = "http://127.0.0.1:8577/";

// When a start rewrites a value it finds.
enum class Mend {
    Never,
    MachineIdWhenZeroOrEmpty, // a fresh identifier
    UnlessExactly,            // anything but the first-start text
    UnlessOneOrTwo,           // any number but 1 and 2, or not a number
    WhenZero,                 // 0, missing or not a number
};

struct Row {
    Setting setting;
    const char *section;
    const char *key;
    const char *firstStart; // nullptr: not written at the first start; main/user: the machine id
    Mend mend;
};

// In the order the first start writes them.
constexpr Row kTable[] = {
    {Setting::Name, "main", "Name", "Tamsa游戏盒", Mend::Never},
    {Setting::MachineId, "main", "user", "", Mend::MachineIdWhenZeroOrEmpty},
    {Setting::Version, "main", "Ver", "1.0", Mend::UnlessExactly},
    {Setting::CloseQuestion, "S_q", "ts", "3", Mend::UnlessOneOrTwo},
    {Setting::CloseToTray, "S_q", "quit", "2", Mend::WhenZero},
    {Setting::RestoreSize, "S_q", "s_size", "2", Mend::WhenZero},
    {Setting::SavedWidth, "S_q", "h_w", "13550", Mend::WhenZero},
    {Setting::SavedHeight, "S_q", "h_h", "9210", Mend::WhenZero},
    {Setting::AutoStart, "S_q", "s_kai", "1", Mend::WhenZero},
    {Setting::BalloonTips, "S_q", "s_pao", "2", Mend::WhenZero},
    {Setting::Portal, "main", "Portal", nullptr, Mend::Never},
};

// The mending order differs from the first start's in its last two.
constexpr Setting kMendOrder[] = {
    Setting::MachineId,   Setting::Version,    Setting::CloseQuestion, Setting::CloseToTray,
    Setting::RestoreSize, Setting::SavedWidth, Setting::SavedHeight,   Setting::BalloonTips,
    Setting::AutoStart,
};

const Row &rowOf(Setting setting)
{
    for (const Row &row : kTable) {
        if (row.setting == setting)
            return row;
    }
    Q_UNREACHABLE();
}

bool needsMending(const Row &row, const QString &stored)
{
    switch (row.mend) {
    case Mend::Never:
        return false;
    case Mend::MachineIdWhenZeroOrEmpty:
        return stored == "0" || stored.isEmpty();
    case Mend::UnlessExactly:
        return stored != QString::fromUtf8(row.firstStart);
    case Mend::UnlessOneOrTwo: {
        const std::optional<int> number = parseInt32(stored);
        return number != 1 && number != 2;
    }
    case Mend::WhenZero:
        return parseInt32(stored).value_or(0) == 0;
    }
    return false;
}

} // namespace

Settings::Settings(const QString &programFolder) : ini_(programFolder + "/" + kFileName) {}

void Settings::prepare(const std::function<QString()> &machineId)
{
    const auto initial = [&](const Row &row) {
        return row.mend == Mend::MachineIdWhenZeroOrEmpty ? machineId() : QString::fromUtf8(row.firstStart);
    };
    // The file's existence is the only sign of a first start: one that is there but empty
    // gets no Name.
    if (!QFileInfo::exists(path())) {
        for (const Row &row : kTable) {
            if (row.firstStart)
                write(row.setting, initial(row));
        }
    }
    for (Setting setting : kMendOrder) {
        const Row &row = rowOf(setting);
        if (needsMending(row, text(setting)))
            write(setting, initial(row));
    }
}

QString Settings::text(Setting setting) const
{
    const Row &row = rowOf(setting);
    return ini_.read(row.section, row.key, setting == Setting::Portal ? "" : "0");
}

int Settings::number(Setting setting) const { return parseInt32(text(setting)).value_or(0); }

bool Settings::write(Setting setting, const QString &value)
{
    const Row &row = rowOf(setting);
    return ini_.write(row.section, row.key, value); // a failure is logged there
}

void Settings::saveSizeTwips(QSize twips)
{
    write(Setting::SavedWidth, QString::number(twips.width()));
    write(Setting::SavedHeight, QString::number(twips.height()));
}

QString Settings::portalBase() const
{
    QString base = text(Setting::Portal).trimmed();
    if (base.isEmpty())
        return QString::fromLatin1(kDefaultPortal);
    if (!base.endsWith('/'))
        base += '/';
    return base;
}
