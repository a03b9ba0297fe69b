#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace tallisk {

class FlowLayout;
class InkButton;
class KeywordNotesModel;
class OutlineButton;
class ToneLabel;
class WorkLabel;

// The note and tags of one keyword concept on a keyword's page: a note editor with Cancel and Save
// (Ctrl+Return saves while Save shows, and "Saved" shows for 2.5 s after), the concept's tags with
// a field to add one, the tags of other keywords offered for adding, and the last failure. Every
// write goes through the notes model, which runs it off the window's thread; while the concept is
// being written every control that writes is disabled. A write that ends after the panel is gone
// touches nothing of it.
class KeywordNotesPanel final : public QWidget {
public:
    static constexpr int kSavedMilliseconds = 2500;
    static constexpr std::size_t kMostSuggestions = 8;

    // `keyword`: the concept's own text; `phrase`: the text of the page's phrase.
    KeywordNotesPanel(KeywordNotesModel& model, std::int64_t conceptID, std::string keyword,
                      std::string phrase, QWidget* parent = nullptr);

    // Shows another concept: the draft takes its note and the add field empties.
    void setConcept(std::int64_t conceptID);

    QPlainTextEdit& editor() const { return *m_editor; }
    QLineEdit& tagField() const { return *m_tagField; }
    // The actions row: shown while the draft differs from the stored note or "Saved" shows.
    QWidget& actions() const { return *m_actions; }
    QWidget& savedMark() const { return *m_saved; }
    InkButton& saveButton() const { return *m_save; }
    OutlineButton& cancelButton() const { return *m_cancel; }
    OutlineButton& addButton() const { return *m_add; }
    const WorkLabel& addLabel() const { return *m_addLabel; }
    // The failure sentence shown, empty for none.
    QString failure() const;
    // The tags offered for adding, in order.
    const std::vector<std::string>& suggestions() const { return m_suggestions; }
    QWidget& tagsBox() const { return *m_tagsBox; }

    std::string draft() const;
    bool dirty() const;
    bool busy() const;

    // What Save and Ctrl+Return do; nothing unless the draft differs and the concept is idle.
    void save();
    // Adds the tag as typed (the model cleans it); nothing for text that makes no tag.
    void add(const std::string& text);
    void remove(const std::string& tag);

    // The tags of the notes that this concept does not carry, first those containing `typed`.
    static std::vector<std::string> suggestionsFor(const std::vector<std::string>& allTags,
                                                   const std::vector<std::string>& own,
                                                   const std::string& typed);

private:
    std::string storedNote() const;
    std::vector<std::string> storedTags() const;
    void setSavedFlash(bool on);
    void refresh();
    // Eases the panel from `from` to the height its rows now take.
    void easeHeight(int from);
    void rebuildTags();
    void notesChanged();

    QPointer<KeywordNotesModel> m_model;
    std::int64_t m_concept;
    std::string m_keyword;
    std::string m_phrase;

    std::string m_stored; // the stored note the draft was last compared with
    bool m_adding = false;
    std::optional<std::string> m_removing;
    bool m_savedFlash = false;
    std::pair<bool, bool> m_look{false, false}; // dirty and the saved flash, as last laid out
    QPointer<QVariantAnimation> m_heightEase;
    std::vector<std::string> m_suggestions;

    ToneLabel* m_sharing;
    QPlainTextEdit* m_editor;
    QWidget* m_actions;
    QWidget* m_saved;
    OutlineButton* m_cancel;
    InkButton* m_save;
    WorkLabel* m_saveLabel;
    WorkLabel* m_addLabel;
    QWidget* m_tagsBox;
    FlowLayout* m_tagFlow;
    QLineEdit* m_tagField;
    OutlineButton* m_add;
    QWidget* m_addRow;
    QWidget* m_suggestBox;
    FlowLayout* m_suggestFlow;
    QWidget* m_failure;
    ToneLabel* m_failureText;
};

} // namespace tallisk
