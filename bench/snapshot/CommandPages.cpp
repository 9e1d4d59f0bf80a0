// The menus of presets, kits, sequences and COPY as they open on the screen, and the save dialog over the folder
// of the user's presets.
#include "Pages.h"

#include "ui/commands/PatternEdits.h"
#include "ui/commands/PresetMenus.h"
#include "ui/commands/UserFiles.h"
#include "ui/kit/palette/PaletteInForce.h"

namespace orvo::snapshot
{
namespace
{
    using namespace orvo::torven;

    constexpr int gap = 12;
    constexpr int tallestColumn = 660; // a menu taller than the screen runs on in columns

    // Menus drawn by the look-and-feel row by row, as the framework's popup window draws them, each submenu in a
    // panel of its own beside them.
    class MenuPicture : public juce::Component
    {
    public:
        // Adds a menu; highlighted names the row drawn under the mouse.
        void addMenu (const juce::PopupMenu& menu, const juce::String& highlighted = {})
        {
            Panel panel;
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                panel.rows.push_back ({it.getItem(), it.getItem().text == highlighted, {}});
            panels.push_back (std::move (panel));
        }

        void lookAndFeelChanged() override { layOut(); }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (paletteInForce().c0);
            auto& lf = getLookAndFeel();

            for (const auto& panel : panels)
            {
                for (const auto& column : panel.columns)
                {
                    juce::Graphics::ScopedSaveState state (g);
                    g.setOrigin (column.area.getPosition());
                    lf.drawPopupMenuBackground (g, column.area.getWidth(), column.area.getHeight());
                }

                for (const auto& row : panel.rows)
                {
                    const auto& item = row.item;
                    if (item.isSectionHeader)
                        lf.drawPopupMenuSectionHeader (g, row.area, item.text);
                    else
                        lf.drawPopupMenuItem (g, row.area, item.isSeparator, item.isEnabled, row.highlighted,
                                              item.isTicked, item.subMenu != nullptr, item.text, {}, nullptr, nullptr);
                }
            }
        }

        void layOut()
        {
            auto& lf = getLookAndFeel();
            const int border = lf.getPopupMenuBorderSize();
            int x = gap, bottom = 0;

            for (auto& panel : panels)
            {
                panel.columns.clear();
                int width = 0;
                for (auto& row : panel.rows)
                {
                    int w = 0, h = 0;
                    lf.getIdealPopupMenuItemSize (row.item.text, row.item.isSeparator, -1, w, h);
                    if (row.item.isSectionHeader)
                    {
                        h += h / 2;
                        w += w / 4;
                    }
                    row.area.setSize (w, h);
                    width = juce::jmax (width, w);
                }

                int y = tallestColumn;
                for (auto& row : panel.rows)
                {
                    if (panel.columns.empty() || y + row.area.getHeight() > tallestColumn)
                    {
                        if (!panel.columns.empty())
                            x = panel.columns.back().area.getRight();
                        panel.columns.push_back ({{x, gap, width + 2 * border, 2 * border}});
                        y = border;
                    }
                    auto& column = panel.columns.back().area;
                    row.area = {column.getX() + border, column.getY() + y, width, row.area.getHeight()};
                    y += row.area.getHeight();
                    column.setHeight (y + border);
                    bottom = juce::jmax (bottom, column.getBottom());
                }
                x = panel.columns.back().area.getRight() + gap;
            }
            setSize (x, bottom + gap);
        }

    private:
        struct Row
        {
            juce::PopupMenu::Item item;
            bool highlighted = false;
            juce::Rectangle<int> area;
        };
        struct Column
        {
            juce::Rectangle<int> area;
        };
        struct Panel
        {
            std::vector<Row> rows;
            std::vector<Column> columns;
        };
        std::vector<Panel> panels;
    };

    // The submenu of a menu's row named text.
    juce::PopupMenu subMenuOf (const juce::PopupMenu& menu, const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == text && it.getItem().subMenu != nullptr)
                return *it.getItem().subMenu;
        return {};
    }

    juce::Array<juce::File> filesNamed (std::initializer_list<const char*> names, const char* extension)
    {
        juce::Array<juce::File> files;
        for (const auto* name : names)
            files.add (juce::File ("/user").getChildFile (juce::String (name) + "." + extension));
        return files;
    }

    std::unique_ptr<juce::Component> picture (std::initializer_list<std::pair<juce::PopupMenu, juce::String>> menus)
    {
        auto page = std::make_unique<MenuPicture>();
        for (const auto& [menu, highlighted] : menus)
            page->addMenu (menu, highlighted);
        page->layOut();
        return page;
    }

    std::unique_ptr<juce::Component> makePresetMenuPage()
    {
        const auto menu =
            ui::buildPresetMenu (2, "RED IRON", filesNamed ({"DUSTY ROOM", "late night v2", "MY BEAT"}, "torven"));
        return picture ({{menu, "CHALK"}, {subMenuOf (menu, "MY PRESETS"), "MY BEAT"}});
    }

    std::unique_ptr<juce::Component> makeKitMenuPage()
    {
        const auto menu = ui::buildKitMenu (false, "FLINT", filesNamed ({"BRIGHT KIT", "TIN"}, "torvenkit"),
                                            filesNamed ({"DUSTY ROOM", "MY BEAT"}, "torven"));
        return picture ({{menu, "SAVE THIS KIT ..."},
                         {subMenuOf (menu, "MY KITS"), {}},
                         {subMenuOf (menu, "FROM MY PRESETS (THEIR KIT)"), "MY BEAT"}});
    }

    std::unique_ptr<juce::Component> makeSequenceMenuPage()
    {
        const auto menu = ui::buildKitMenu (true, "HALF TIME", filesNamed ({"ROLLER"}, "torvenseq"),
                                            filesNamed ({"MY BEAT"}, "torven"));
        return picture ({{menu, {}},
                         {subMenuOf (menu, "BASICS  (A: THE BEAT, B: ITS FILL; PLAYS A A A B)"), "DUB"},
                         {subMenuOf (menu, "MY SEQUENCES"), "ROLLER"}});
    }

    std::unique_ptr<juce::Component> makeCopyMenuPage()
    {
        return picture ({{ui::buildCopyMenu (2), "D"}});
    }

    // The framework's save dialog, as the SAVE key opens it, inside the page instead of on the desktop. It is
    // built anew for each look: the dialog takes its background colour when it is made.
    class SaveDialogPage : public juce::Component
    {
    public:
        SaveDialogPage()
        {
            folder = juce::File::createTempFile ("orvo-snapshot-presets");
            folder.createDirectory();
            for (const auto* name : {"DUSTY ROOM", "late night v2", "MY BEAT", "THE HAMMER"})
                folder.getChildFile (juce::String (name) + ".torven").replaceWithText ("<ORVO_TORVEN/>");
            setSize (640, 500);
        }

        ~SaveDialogPage() override
        {
            dialog.reset();
            browser.reset();
            folder.deleteRecursively();
        }

        void lookAndFeelChanged() override
        {
            dialog.reset();
            browser = std::make_unique<juce::FileBrowserComponent> (
                juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                    juce::FileBrowserComponent::warnAboutOverwriting,
                folder.getChildFile ("RED IRON.torven"), &filter, nullptr);
            dialog = std::make_unique<juce::FileChooserDialogBox> (
                ui::presetFiles.dialogTitle, juce::String(), *browser, true,
                browser->findColour (juce::AlertWindow::backgroundColourId), this);
            dialog->setBounds (getLocalBounds().reduced (gap));

            // The folder is listed on a thread of the browser's own and shown through messages.
            for (int i = 0; i < 20; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        void paint (juce::Graphics& g) override { g.fillAll (paletteInForce().c0); }

    private:
        juce::File folder;
        juce::WildcardFileFilter filter{"*.torven", "*", "presets"};
        std::unique_ptr<juce::FileBrowserComponent> browser;
        std::unique_ptr<juce::FileChooserDialogBox> dialog;
    };

    std::unique_ptr<juce::Component> makeSaveDialogPage()
    {
        return std::make_unique<SaveDialogPage>();
    }
} // namespace

std::vector<Page> commandPages()
{
    return {{"preset_menu", makePresetMenuPage},
            {"kit_menu", makeKitMenuPage},
            {"sequence_menu", makeSequenceMenuPage},
            {"copy_menu", makeCopyMenuPage},
            {"save_dialog", makeSaveDialogPage}};
}
} // namespace orvo::snapshot
