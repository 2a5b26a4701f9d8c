#include "ui/screens/game_views/letter_index.h"

namespace lb {
namespace {

constexpr char32_t kStar = U'★';

/// As a code point, so that a pass over a whole library allocates nothing.
char32_t letterOf(const GameModel& game) {
    if (game.isFavorite)
        return kStar;
    const QString& name = game.name.isEmpty() ? game.realname : game.name;
    if (name.isEmpty())
        return U'#';
    const bool isPair = name.size() > 1 && name[0].isHighSurrogate();
    // The list is ordered by folded names, so a capital that folds to another letter would show twice.
    const char32_t folded =
        QChar::toCaseFolded(isPair ? QChar::surrogateToUcs4(name[0], name[1]) : char32_t{name[0].unicode()});
    const char32_t capital = QChar::toUpper(folded);
    return QChar::toCaseFolded(capital) == folded ? capital : folded;
}

QString textOf(char32_t letter) {
    return QString::fromUcs4(&letter, 1);
}

} // namespace

LetterIndex::LetterIndex(const OrderedGames& games) {
    const auto add = [this](char32_t letter, qsizetype row) {
        entries.append(textOf(letter));
        firstRows.append(static_cast<int>(row));
    };
    if (const auto favorite = std::ranges::find_if(games, &GameModel::isFavorite); favorite != games.end())
        add(kStar, favorite - games.begin());

    char32_t previous = 0;
    for (qsizetype row = 0; row < games.size(); ++row) {
        if (games[row].isFavorite)
            continue;
        if (const char32_t letter = letterOf(games[row]); std::exchange(previous, letter) != letter)
            add(letter, row);
    }
}

int LetterIndex::entryOf(const GameModel& game) const {
    return static_cast<int>(entries.indexOf(textOf(letterOf(game))));
}

} // namespace lb
