/*
 * Measures the widgets of a live form and writes a finding where something is cut, covered or out
 * of place. PruefeLesbarkeit sets up a TPruefung, whose Sammle walks the widget tree, reports
 * geometry and fills the list alle; PruefeText and PruefeAbdeckung then work on that list, so
 * Sammle has to run first. TLesbarkeitsHost drives this for dialogs: it shows one, checks it,
 * checks it expanded, runs its sub-dialog callback, hides it and leaves the answer to
 * ScriptedDialogHost. The sizes are those of the current layout, so pending events are processed
 * before the measuring.
 */
#include "Lesbarkeit.h"

#include <cxxabi.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <cstdlib>
#include <memory>

#include "Sprache.h"

namespace {

// The demangler returns a buffer from malloc, hence std::free as the deleter. If it fails, the raw
// name is returned.
QString Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  QString s = QString::fromLatin1(status == 0 && d ? d.get() : name);
  s.remove(QStringLiteral("(anonymous namespace)::"));
  return s;
}

// Widgets that Qt builds inside its own controls.
bool Intern(const QWidget* w) { return w->objectName().startsWith(QLatin1String("qt_")); }

// The controls whose children are their own business.
bool Geschlossen(const QWidget* w) {
  // QScrollArea and QTabWidget match here too, but Sammle tests for them first and goes into their
  // content; for the other types the walk ends at the control itself.
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTabWidget*>(w);
}

// The state of one run over one form: the methods append to befunde, and alle is filled by Sammle
// for the later passes.
struct TPruefung {
  QWidget& form;
  QString name;
  QStringList befunde;
  std::vector<QWidget*> alle;  // every visible control, parents before children

  // The object name, or the class when there is none, then the caption cut to 40 characters, as in
  // OkBtn "Save".
  QString Bezeichnung(const QWidget* w) const {
    QString s = w->objectName().isEmpty() ? KlassenName(*w) : w->objectName();
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
    if (!text.isEmpty()) s += QStringLiteral(" \"%1\"").arg(text.left(40));
    return s;
  }
  // The path runs from below the form down to the control; the form itself is left out, since the
  // finding already starts with its name.
  QString Pfad(const QWidget* w) const {
    QStringList teile;
    for (const QWidget* p = w; p && p != &form; p = p->parentWidget()) teile.prepend(Bezeichnung(p));
    return teile.join(QLatin1Char('/'));
  }
  void Befund(const QWidget* w, const QString& was) {
    befunde << QStringLiteral("%1: %2: %3").arg(name, Pfad(w), was);
  }
  static QString Maass(QSize soll, QSize ist) {
    return QStringLiteral("needs %1 x %2, has %3 x %4").arg(soll.width()).arg(soll.height()).arg(ist.width()).arg(ist.height());
  }

  // A widget that fills its parent is a layer (a background to paint on, an
  // overlay), not a control beside the others; nor is one that lets the
  // mouse through.
  static bool Ebene(const QWidget* w) {
    return w->geometry() == w->parentWidget()->rect() || w->testAttribute(Qt::WA_TransparentForMouseEvents);
  }

  // The visible controls directly inside a container.
  std::vector<QWidget*> Kinder(QWidget* p) const {
    std::vector<QWidget*> out;
    // isVisibleTo asks whether the control would show if the form did, so the answer does not hang
    // on the form being on screen. Child windows have a place of their own and are no siblings in
    // the layout.
    for (QWidget* c : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!c->isWindow() && !Intern(c) && c->isVisibleTo(&form)) out.push_back(c);
    return out;
  }

  // Appends a container's controls to alle, parent before children, and descends into them,
  // reporting controls that stick out or overlap on the way.
  void Sammle(QWidget* p, bool frei) {
    const auto kinder = Kinder(p);
    for (size_t i = 0; i < kinder.size(); ++i) {
      QWidget* c = kinder[i];
      alle.push_back(c);
      if (!frei && !QRect(QPoint(0, 0), p->size()).contains(c->geometry()))
        Befund(c, QStringLiteral("lies outside its parent (%1,%2 %3 x %4 in %5 x %6)")
                      .arg(c->x()).arg(c->y()).arg(c->width()).arg(c->height()).arg(p->width()).arg(p->height()));
      // Starting at i + 1 compares a pair once; the finding is put on the earlier sibling and
      // names the later one.
      for (size_t j = i + 1; j < kinder.size(); ++j)
        if (!Ebene(c) && !Ebene(kinder[j]) && c->geometry().intersects(kinder[j]->geometry()))
          Befund(c, QStringLiteral("overlaps %1").arg(Bezeichnung(kinder[j])));
      if (auto* tab = qobject_cast<QTabWidget*>(c)) {
        // The walk enters the current page alone. Controls on another page are checked when that
        // page is current at the time of the call.
        if (QWidget* seite = tab->currentWidget()) {
          alle.push_back(seite);
          Sammle(seite, false);
        }
      } else if (auto* sa = qobject_cast<QScrollArea*>(c)) {
        if (QWidget* inhalt = sa->widget(); inhalt && inhalt->isVisibleTo(&form)) {
          alle.push_back(inhalt);
          // The controls are held against the content widget, not the viewport, so one that is
          // merely scrolled out of view is no finding.
          Sammle(inhalt, false);
        }
      } else if (!Geschlossen(c)) {
        Sammle(c, false);
      }
    }
  }

  // a is painted above b.
  bool Ueber(const QWidget* a, const QWidget* b) const {
    // Builds the chains from the form down to a and to b and finds where they part. The two
    // widgets at that point are siblings, and Qt paints later children over earlier ones, so their
    // order in children() decides for everything inside them.
    std::vector<const QWidget*> ka, kb;
    for (const QWidget* p = a; p; p = p == &form ? nullptr : p->parentWidget()) ka.insert(ka.begin(), p);
    for (const QWidget* p = b; p; p = p == &form ? nullptr : p->parentWidget()) kb.insert(kb.begin(), p);
    size_t k = 0;
    while (k < ka.size() && k < kb.size() && ka[k] == kb[k]) ++k;
    // No common start means nothing to compare; a chain used up means that one widget contains the
    // other, which is not covering.
    if (k == 0 || k >= ka.size() || k >= kb.size()) return false;
    const QObjectList& reihe = ka[k - 1]->children();
    return reihe.indexOf(const_cast<QWidget*>(ka[k])) > reihe.indexOf(const_cast<QWidget*>(kb[k]));
  }
  // Form coordinates make widgets with different parents comparable.
  QRect AufForm(const QWidget* w) const { return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()); }

  // Looks for widgets painted over a button or a group title, also from other branches of the
  // tree, which the sibling test in Sammle cannot see.
  void PruefeAbdeckung() {
    for (QWidget* w : alle) {
      const bool knopf = qobject_cast<QAbstractButton*>(w) != nullptr;
      QRect titel;
      if (auto* g = qobject_cast<QGroupBox*>(w)) titel = GruppenTitel(g).translated(AufForm(g).topLeft());
      if (!knopf && titel.isNull()) continue;
      const QRect r = knopf ? AufForm(w) : titel;
      for (QWidget* o : alle) {
        // Ancestors and descendants intersect by nature, so they are passed over; a group's own
        // children get their turn in the loop further down.
        if (o == w || o->isAncestorOf(w) || w->isAncestorOf(o) || o->testAttribute(Qt::WA_TransparentForMouseEvents))
          continue;
        if (o->parentWidget() == w->parentWidget() && knopf) continue;  // reported as an overlap
        if (!AufForm(o).intersects(r) || !Ueber(o, w)) continue;
        Befund(w, knopf ? QStringLiteral("is covered by %1").arg(Pfad(o))
                        : QStringLiteral("group title is covered by %1").arg(Pfad(o)));
      }
      // Both rectangles are in the group box's coordinates here, so nothing is mapped.
      if (auto* g = qobject_cast<QGroupBox*>(w))
        for (QWidget* o : Kinder(g))
          if (o->geometry().intersects(GruppenTitel(g)))
            Befund(g, QStringLiteral("group title is covered by %1").arg(Bezeichnung(o)));
    }
  }

  // The title's rectangle in the group box's coordinates, null when there is no title; the callers
  // rely on isNull() for that. The style option is filled by hand because
  // QGroupBox::initStyleOption is protected.
  static QRect GruppenTitel(QGroupBox* g) {
    if (g->title().isEmpty()) return QRect();
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // The check box belongs to the title: covering it counts as covering the title, and its width
    // counts as needed.
    if (g->isCheckable())
      r = r.united(g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, g));
    return r;
  }

  // Compares the room a caption needs with the room it has, by control type. QTableView and
  // QTreeView must be asked before their base QAbstractItemView, or their column titles would go
  // unchecked.
  void PruefeText(QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    QStyle* st = w->style();
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().isEmpty() || !l->pixmap().isNull()) return;
      if (l->wordWrap()) {
        // A wrapped label takes its width as given, so just the height can fall short.
        const int h = l->heightForWidth(l->width());
        if (h > l->height()) Befund(w, QStringLiteral("text cut: ") + Maass({l->width(), h}, l->size()));
      } else {
        const QSize soll = l->sizeHint();
        if (soll.width() > l->width() || soll.height() > l->height())
          Befund(w, QStringLiteral("text cut: ") + Maass(soll, l->size()));
      }
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      if (b->text().isEmpty()) return;
      QStyleOptionButton opt;
      opt.initFrom(b);
      // As the common style sizes a button: one button margin and the frame on both sides.
      const int rand = st->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
      // TextShowMnemonic leaves the & of a shortcut out of the measured width.
      QSize soll = fm.size(Qt::TextShowMnemonic, b->text());
      if (!b->icon().isNull()) soll.rwidth() += b->iconSize().width() + 4;
      // A text of 60 x 14 with a button margin of 6 and a frame of 2 gives rand = 10 and a need of
      // 70 x 18.
      soll += QSize(rand, 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b));
      if (soll.width() > b->width() || soll.height() > b->height())
        Befund(w, QStringLiteral("caption cut: ") + Maass(soll, b->size()));
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      auto* b = static_cast<QAbstractButton*>(w);
      if (b->text().isEmpty()) return;
      // The width comes from the size hint, which includes the indicator. For the height one line
      // of the font is enough, so a control lower than its hint still passes if its text fits.
      const QSize soll = b->sizeHint();
      if (soll.width() > b->width() || fm.height() > b->height())
        Befund(w, QStringLiteral("caption cut: ") + Maass({soll.width(), fm.height()}, b->size()));
    } else if (auto* t = qobject_cast<QToolButton*>(w)) {
      // An icon-only button paints no text, unless it has no icon; then Qt shows the text after
      // all.
      if (t->text().isEmpty() || (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())) return;
      const QSize soll = t->sizeHint();
      if (soll.width() > t->width() || fm.height() > t->height())
        Befund(w, QStringLiteral("caption cut: ") + Maass({soll.width(), fm.height()}, t->size()));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      const QRect titel = GruppenTitel(g);
      if (titel.isNull()) return;
      // The inset on the left is asked for on the right as well. A title at 8, 90 wide, ends at
      // pixel 97; 97 + 8 reaches past a group of width 100, and the finding says 106 are needed.
      const int rand = std::max(0, titel.left());
      if (titel.right() + rand >= g->width() || titel.height() > g->height())
        Befund(w, QStringLiteral("group title cut: needs %1 px width, has %2").arg(titel.width() + 2 * rand).arg(g->width()));
    } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
      // Sammle goes from a tab widget straight to its page, so the tab bar is not in alle and is
      // checked from here.
      PruefeReiter(w, tw->tabBar());
    } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
      PruefeReiter(w, tb);
    } else if (auto* v = qobject_cast<QTableView*>(w)) {
      if (!v->horizontalHeader()->isHidden()) PruefeKoepfe(w, v->horizontalHeader());
      PruefeBreite(v);
    } else if (auto* v = qobject_cast<QTreeView*>(w)) {
      if (!v->header()->isHidden()) PruefeKoepfe(w, v->header());
      PruefeBreite(v);
    } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
      PruefeBreite(v);
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
      if (Infotext(*pt)) PruefeInfotext(w, pt->document(), pt->viewport(), pt->verticalScrollBar(), pt->horizontalScrollBar());
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
      if (Infotext(*te)) PruefeInfotext(w, te->document(), te->viewport(), te->verticalScrollBar(), te->horizontalScrollBar());
    }
  }

  void PruefeReiter(QWidget* w, QTabBar* bar) {
    for (int i = 0; i < bar->count(); ++i) {
      if (!bar->isTabVisible(i)) continue;
      const QRect r = bar->tabRect(i);
      QStyleOptionTab opt;
      opt.initFrom(bar);
      opt.text = bar->tabText(i);
      const QSize text = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i));
      // Half of rand, one PM_TabBarTabHSpace, is what the test asks for: a text of 50 px with a
      // space of 24 needs a tab of 74.
      const int rand = 2 * bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, bar);
      // A tab wide enough can still run past the end of the bar or of the tab widget, so its right
      // edge is tested against both.
      if (r.width() < text.width() + rand / 2 || r.right() >= bar->width() || r.right() >= w->width())
        Befund(w, QStringLiteral("tab \"%1\" cut: needs %2 px, has %3 within %4").arg(bar->tabText(i)).arg(text.width() + rand / 2)
                      .arg(r.width()).arg(std::min(bar->width(), w->width()) - r.left()));
    }
  }

  // Lists and tables show their entries and columns whole: nothing to scroll sideways.
  void PruefeBreite(QAbstractItemView* v) {
    if (v->horizontalScrollBar()->isVisible())
      Befund(v, QStringLiteral("entries cut: needs %1 px more width").arg(v->horizontalScrollBar()->maximum()));
  }

  void PruefeKoepfe(QWidget* w, QHeaderView* kopf) {
    QStyleOptionHeader opt;
    opt.initFrom(kopf);
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, kopf);
    const QFontMetrics fm = kopf->fontMetrics();
    // i is a logical index, which isSectionHidden, sectionSize and headerData all take, so moved
    // columns need no mapping.
    for (int i = 0; i < kopf->count(); ++i) {
      if (kopf->isSectionHidden(i) || kopf->sectionSize(i) == 0) continue;
      const QString text = kopf->model()->headerData(i, kopf->orientation(), Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      // The margin counts on both sides of the width but once in the height: with a margin of 4,
      // the text width + 8 and the font height + 4.
      const QSize soll(fm.horizontalAdvance(text) + rand, fm.height() + rand / 2);
      const QSize ist(kopf->sectionSize(i), kopf->height());
      if (soll.width() > ist.width() || soll.height() > ist.height())
        Befund(w, QStringLiteral("column title \"%1\" cut: ").arg(text) + Maass(soll, ist));
    }
  }

  // A read-only text without a frame is an information text: it shows whole
  // without scrolling, and its lines keep the breaks they were written with.
  // A line far longer than the text is wide (a quarter more) is a paragraph
  // that wraps at its words; one that is only a little too long is a line
  // broken in the middle; no word is cut. Framed ones (previews, lists of
  // readings) may wrap and scroll.
  template <class T>
  static bool Infotext(const T& t) {
    return t.isReadOnly() && t.frameShape() == QFrame::NoFrame;
  }

  void PruefeInfotext(QWidget* w, QTextDocument* doc, QWidget* sicht, QScrollBar* senkrecht, QScrollBar* waagrecht) {
    if (doc->isEmpty()) return;
    const QFontMetrics fm(doc->defaultFont());
    const int rand = int(doc->documentMargin());
    const int platz = sicht->width() - 2 * rand;
    int hoehe = 2 * rand;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      const int breite = fm.horizontalAdvance(b.text());
      // With platz = 200 a line of 230 is reported, as 920 <= 1000; one of 260 gives 1040 and
      // passes as a paragraph. The limit of 250 is still reported.
      if (breite > platz && 4 * breite <= 5 * platz)
        Befund(w, QStringLiteral("line \"%1\" broken: needs %2 px, has %3").arg(b.text()).arg(breite).arg(platz));
      for (const QString& wort : b.text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(wort) > platz)
          Befund(w, QStringLiteral("word \"%1\" cut: needs %2 px, has %3").arg(wort).arg(fm.horizontalAdvance(wort)).arg(platz));
      // The rectangle is tall enough not to limit the wrapped height. An empty block is measured
      // as a space, because it takes up a line too, and max keeps the width positive when the
      // margins use up the viewport.
      hoehe += fm.boundingRect(QRect(0, 0, std::max(1, platz), 1 << 20), Qt::TextWordWrap, b.text().isEmpty() ? QStringLiteral(" ") : b.text()).height();
    }
    // A visible scroll bar is a finding even when the summed height fits, since hoehe is worked
    // out from the font and not read from the document's layout.
    if (senkrecht->isVisible() || waagrecht->isVisible() || hoehe > sicht->height())
      Befund(w, QStringLiteral("text cut: needs %1 px height inside, has %2%3")
                    .arg(hoehe).arg(sicht->height())
                    .arg(senkrecht->isVisible() || waagrecht->isVisible() ? QStringLiteral(", scrolls") : QString()));
  }
};

}  // namespace

// typeid on a reference to a polymorphic type gives the class of the object itself, even for one
// without Q_OBJECT, where the meta object would name a base.
QString KlassenName(const QWidget& w) { return Demangle(typeid(w).name()); }

// The form itself does not enter alle; just what lies inside it is judged.
QStringList PruefeLesbarkeit(QWidget& formular, const QString& name) {
  TPruefung p{formular, name, {}, {}};
  p.Sammle(&formular, false);
  for (QWidget* w : p.alle) p.PruefeText(w);
  p.PruefeAbdeckung();
  return p.befunde;
}

void FormularBild(QWidget& formular, const QString& name) {
  const QString ordner = qEnvironmentVariable("VEKTRONA_FORM_SHOTS");
  if (ordner.isEmpty()) return;
  QDir().mkpath(ordner);
  QString datei = name;
  // A run of other characters becomes one underscore, so "TFoo expanded_[en]" is saved as
  // TFoo_expanded__en_.png. Names that end up alike overwrite each other.
  datei.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.\\-]+")), QStringLiteral("_"));
  formular.grab().save(QDir(ordner).filePath(datei + QStringLiteral(".png")));
}

void TLesbarkeitsHost::Pruefe(QWidget& formular, const QString& name) {
  Klassen.insert(KlassenName(formular));
  // Lets pending layout and resize events take effect; sizes read before that could be stale.
  QApplication::processEvents();
  Befunde += PruefeLesbarkeit(formular, name + QLatin1Char(' ') + SprachKuerzel());
  FormularBild(formular, name + QLatin1Char('_') + SprachKuerzel());
}

// Uses show() and not exec(), so the call goes on to the checks without waiting for an answer.
int TLesbarkeitsHost::Zeige(QDialog& dialog) {
  const QString klasse = KlassenName(dialog);
  QString name = klasse;
  if (!Herkunft.isEmpty() && Herkunft != klasse) name += QStringLiteral(" (%1)").arg(Herkunft);
  dialog.show();
  Pruefe(dialog, name);
  if (auto* mehr = dialog.findChild<QPushButton*>(QStringLiteral("OptionsBtn")); mehr && mehr->isVisible()) {
    mehr->click();
    Pruefe(dialog, name + QStringLiteral(" expanded"));
    // The second click folds the dialog up again, so the sub-dialogs start from the state it
    // opened in.
    mehr->click();
  }
  // Looked up by class, not by name, which may carry the Herkunft suffix.
  if (auto u = Unterdialoge.find(klasse); u != Unterdialoge.end()) u->second(dialog);
  dialog.hide();
  return ScriptedDialogHost::Zeige(dialog);
}

QString TLesbarkeitsHost::SprachKuerzel() { return Sprache == 1 ? QStringLiteral("[en]") : QStringLiteral("[de]"); }
