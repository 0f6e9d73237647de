#include "Textpassung.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Controls whose inner widgets are their own business.
bool Geschlossen(const QWidget& w) {
  return qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QComboBox*>(&w) ||
         qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
         qobject_cast<const QTabBar*>(&w) || qobject_cast<const QTabWidget*>(&w) ||
         qobject_cast<const QAbstractButton*>(&w);
}

int TitelBreite(const QGroupBox& g) {
  if (g.title().isEmpty()) return 0;
  QStyleOptionGroupBox opt;
  opt.initFrom(&g);
  opt.text = g.title();
  opt.lineWidth = 1;
  opt.textAlignment = g.alignment();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (g.isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
  if (g.isFlat()) opt.features |= QStyleOptionFrame::Flat;
  QRect r = g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
  if (g.isCheckable()) r = r.united(g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, &g));
  // The title keeps the same margin on the right as on the left.
  return r.width() + 2 * std::max(0, r.left()) + 1;
}

// A read-only text without a frame, an information text, shows whole
// without scrolling, its lines as written: it widens for a line that is a
// little too long, while a line far longer than it (a quarter more) is a
// paragraph that wraps at its words; its longest word fits.
QSize Infotext(const QAbstractScrollArea& feld, const QTextDocument& doc) {
  if (doc.isEmpty()) return {};
  const QFontMetrics fm(doc.defaultFont());
  const int rand = 2 * int(doc.documentMargin()) + 2 * feld.frameWidth();
  // Room for the scroll bar too: a text first laid out narrower keeps its bar
  // until its lines fit beside it.
  const int leiste = feld.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &feld) + 1;
  std::vector<int> zeilen;
  int breite = feld.width();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    zeilen.push_back(fm.horizontalAdvance(b.text()));
    // A paragraph wraps between its words, never inside one.
    for (const QString& wort : b.text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
      breite = std::max(breite, fm.horizontalAdvance(wort) + rand + leiste);
  }
  for (bool weiter = true; weiter;) {
    weiter = false;
    for (int z : zeilen)
      if (z > breite - rand - leiste && 4 * z <= 5 * (breite - rand)) {
        breite = z + rand + leiste;
        weiter = true;
      }
  }
  int hoehe = rand + 2;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    hoehe += fm.boundingRect(QRect(0, 0, std::max(1, breite - rand - leiste), 1 << 20), Qt::TextWordWrap,
                             b.text().isEmpty() ? QStringLiteral(" ") : b.text())
                 .height();
  return {breite, hoehe};
}

QSize Bedarf(const QWidget& w) {
  const QFontMetrics fm = w.fontMetrics();
  QStyle* st = w.style();
  if (auto* l = qobject_cast<const QLabel*>(&w)) {
    if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
    if (l->wordWrap()) return {l->width(), l->heightForWidth(l->width())};
    return l->sizeHint();
  }
  if (auto* b = qobject_cast<const QPushButton*>(&w)) {
    if (b->text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(b);
    const int rahmen = st->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
    // As the common style sizes a button, without the style's least width.
    QSize s = fm.size(Qt::TextShowMnemonic, b->text()) +
              QSize(st->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) + 2 * rahmen, 2 * rahmen);
    if (!b->icon().isNull()) s.rwidth() += b->iconSize().width() + 4;
    if (b->menu()) s.rwidth() += st->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
    return s;
  }
  if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
    if (static_cast<const QAbstractButton&>(w).text().isEmpty()) return {};
    return {w.sizeHint().width(), fm.height()};
  }
  if (auto* t = qobject_cast<const QToolButton*>(&w)) {
    if (t->text().isEmpty() || (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())) return {};
    return {t->sizeHint().width(), fm.height()};
  }
  if (auto* g = qobject_cast<const QGroupBox*>(&w)) return {TitelBreite(*g), 0};
  // Framed texts (previews, lists) may wrap and scroll.
  if (auto* p = qobject_cast<const QPlainTextEdit*>(&w))
    return p->isReadOnly() && p->frameShape() == QFrame::NoFrame ? Infotext(*p, *p->document()) : QSize();
  if (auto* e = qobject_cast<const QTextEdit*>(&w))
    return e->isReadOnly() && e->frameShape() == QFrame::NoFrame ? Infotext(*e, *e->document()) : QSize();
  return {};
}

struct TEintrag {
  QWidget* w;
  QRect alt;
  bool aktiv;  // not explicitly hidden
  int x, y, b, h;
};

bool UeberlappenSenkrecht(int t1, int h1, int t2, int h2) { return t1 < t2 + h2 && t2 < t1 + h1; }

// One direction: positions in columns, spacing kept to the controls before.
// `start` and `laenge` give an entry's new start and length in this
// direction, `altStart` and `altLaenge` its designed ones; `quer(i, j)` tells
// whether two entries lie side by side across it.
template <class Start, class Laenge, class AltStart, class AltLaenge, class Quer>
void Verteile(std::vector<TEintrag>& e, Start start, Laenge laenge, AltStart altStart, AltLaenge altLaenge, Quer quer) {
  // Entries with the same start and length are one column: they keep one length.
  std::map<std::pair<int, int>, int> spalten;
  for (auto& x : e)
    if (x.aktiv) {
      int& l = spalten[{altStart(x), altLaenge(x)}];
      l = std::max(l, laenge(x));
    }
  for (auto& x : e)
    if (auto s = spalten.find({altStart(x), altLaenge(x)}); s != spalten.end()) laenge(x) = s->second;
  std::map<int, std::vector<TEintrag*>> nachStart;
  for (auto& x : e) nachStart[altStart(x)].push_back(&x);
  for (auto& [s0, glieder] : nachStart) {
    int s = s0;
    for (TEintrag* j : glieder) {
      for (auto& i : e) {
        if (!i.aktiv || altStart(i) + altLaenge(i) > s0 || !quer(i, *j)) continue;
        s = std::max(s, start(i) + laenge(i) + (s0 - altStart(i) - altLaenge(i)));
      }
    }
    for (TEintrag* j : glieder) start(*j) = s;
  }
}

}  // namespace

void SetzeGeometrie(QWidget& w, int x, int y, int breite, int hoehe) {
  // A child that fills the widget, a background or an overlay, keeps filling it.
  const QRect ganz = w.rect();
  if (ganz.size() != QSize(breite, hoehe))
    for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!c->isWindow() && c->geometry() == ganz) SetzeGeometrie(*c, 0, 0, breite, hoehe);
  if (w.minimumSize() == w.maximumSize() && w.size() != QSize(breite, hoehe))
    w.setFixedSize(breite, hoehe);
  else if (breite > w.maximumWidth() || hoehe > w.maximumHeight())
    w.setMaximumSize(std::max(breite, w.maximumWidth()), std::max(hoehe, w.maximumHeight()));
  // A window keeps its place on the screen.
  if (w.isWindow())
    w.resize(breite, hoehe);
  else
    w.setGeometry(x, y, breite, hoehe);
}

QSize Textbedarf(const QWidget& control) { return Bedarf(control); }

bool PasseAnTexte(QWidget& container) {
  if (container.layout()) return false;
  std::vector<TEintrag> e;
  bool geaendert = false;
  for (QWidget* c : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isWindow() || c->objectName().startsWith(QLatin1String("qt_"))) continue;
    const QRect alt = c->geometry();
    if (!Geschlossen(*c)) geaendert |= PasseAnTexte(*c);
    const QSize s = Bedarf(*c).expandedTo(c->size());
    e.push_back({c, alt, !c->isHidden(), c->x(), c->y(), s.width(), s.height()});
  }
  Verteile(
      e, [](TEintrag& x) -> int& { return x.x; }, [](TEintrag& x) -> int& { return x.b; },
      [](const TEintrag& x) { return x.alt.x(); }, [](const TEintrag& x) { return x.alt.width(); },
      [](const TEintrag& i, const TEintrag& j) {
        return UeberlappenSenkrecht(i.alt.y(), i.alt.height(), j.alt.y(), j.alt.height());
      });
  Verteile(
      e, [](TEintrag& x) -> int& { return x.y; }, [](TEintrag& x) -> int& { return x.h; },
      [](const TEintrag& x) { return x.alt.y(); }, [](const TEintrag& x) { return x.alt.height(); },
      [](const TEintrag& i, const TEintrag& j) { return UeberlappenSenkrecht(i.x, i.b, j.x, j.b); });
  QSize neu = container.size().expandedTo(Bedarf(container));
  for (const TEintrag& x : e) {
    if (QRect(x.x, x.y, x.b, x.h) != x.alt) {
      SetzeGeometrie(*x.w, x.x, x.y, x.b, x.h);
      geaendert = true;
    }
    if (!x.aktiv) continue;
    neu.rwidth() = std::max(neu.width(), x.x + x.b + std::max(0, container.width() - x.alt.x() - x.alt.width()));
    neu.rheight() = std::max(neu.height(), x.y + x.h + std::max(0, container.height() - x.alt.y() - x.alt.height()));
  }
  if (neu != container.size()) {
    SetzeGeometrie(container, container.x(), container.y(), neu.width(), neu.height());
    geaendert = true;
  }
  return geaendert;
}
