<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>FileAssociation</name>
    <message>
        <source>не удалось создать папку «%1»</source>
        <translation>cannot create the folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>не удалось записать «%1»: %2</source>
        <translation>cannot write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>не удалось прочитать «%1»: %2</source>
        <translation>cannot read &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>LongText</name>
    <message>
        <source>Текст слишком длинный, чтобы его править: показано его начало. В файле он сохранится целиком.</source>
        <translation>The text is too long to edit: its beginning is shown. The file keeps it whole.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Игра рядом</source>
        <translation>Play alongside</translation>
    </message>
    <message>
        <source>скрипт закрыл окно игры (Close)</source>
        <translation>the script closed the game window (Close)</translation>
    </message>
</context>
<context>
    <name>kelto::creator::PlayPane</name>
    <message>
        <source>Заново</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Начать игру с локации 1</source>
        <translation>Start the game at location 1</translation>
    </message>
    <message>
        <source>Без звука</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Начать отсюда с этими значениями</source>
        <translation>Start here with these values</translation>
    </message>
    <message>
        <source>Начальные состояния, сохранённые с проектом</source>
        <translation>Start states saved with the project</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Сохранить значения таблицы как начальное состояние рядом с файлом квеста</source>
        <translation>Save the table&apos;s values as a start state beside the quest file</translation>
    </message>
    <message>
        <source>Начальное состояние</source>
        <translation>Start state</translation>
    </message>
    <message>
        <source>Название состояния:</source>
        <translation>State name:</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Есть</source>
        <translation>Held</translation>
    </message>
    <message>
        <source>Локация</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Параметр %1</source>
        <translation>Parameter %1</translation>
    </message>
    <message>
        <source>Инвентарь</source>
        <translation>Inventory</translation>
    </message>
    <message>
        <source>Заблокированы</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>Таймер</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Направление</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Надпись</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>Код таймера</source>
        <translation>Timer code</translation>
    </message>
    <message>
        <source>Последний скрипт</source>
        <translation>Last script</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Значения можно менять: игра пойдёт дальше с ними</source>
        <translation>Values can be changed: the game goes on with them</translation>
    </message>
    <message>
        <source>действия</source>
        <translation>actions</translation>
    </message>
    <message>
        <source>значение</source>
        <translation>value</translation>
    </message>
    <message>
        <source>%1: «%2» не целое число</source>
        <translation>%1: &quot;%2&quot; is not a whole number</translation>
    </message>
    <message>
        <source>Заблокированы: «%1» не номер действия от 1 до 6</source>
        <translation>Locked: &quot;%1&quot; is not an action number from 1 to 6</translation>
    </message>
    <message>
        <source>Начальные состояния не прочитаны: %1 (%2)</source>
        <translation>Start states not read: %1 (%2)</translation>
    </message>
    <message>
        <source>— начальные состояния —</source>
        <translation>— start states —</translation>
    </message>
    <message>
        <source>Значения состояния «%1» в таблице: «Начать отсюда с этими значениями» начнёт с них.</source>
        <translation>The values of state &quot;%1&quot; are in the table: &quot;Start here with these values&quot; starts with them.</translation>
    </message>
    <message>
        <source>Сначала сохраните квест: начальные состояния хранятся рядом с его файлом.</source>
        <translation>Save the quest first: start states are kept beside its file.</translation>
    </message>
    <message>
        <source>Не удалось сохранить начальные состояния в «%1»: %2</source>
        <translation>Cannot save the start states to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Состояние «%1» сохранено.</source>
        <translation>State &quot;%1&quot; saved.</translation>
    </message>
</context>
<context>
    <name>kelto::creator::QuestMap</name>
    <message>
        <source>goto(%1): такой локации нет</source>
        <translation>goto(%1): no such location</translation>
    </message>
    <message>
        <source>
здесь goto с вычисляемым номером</source>
        <translation>
a goto with a computed number is here</translation>
    </message>
    <message>
        <source>у действия нет надписи: игрок его не увидит</source>
        <translation>the action has no caption: the reader never sees it</translation>
    </message>
    <message>
        <source>Карта квеста</source>
        <translation>Quest map</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Целиком</source>
        <translation>Whole</translation>
    </message>
    <message>
        <source>Раскладка карты…</source>
        <translation>Laying out the map…</translation>
    </message>
    <message>
        <source>Локаций: %1, переходов: %2, недостижимых: %3, несуществующих целей: %4</source>
        <translation>Locations: %1, links: %2, unreachable: %3, missing targets: %4</translation>
    </message>
</context>
<context>
    <name>kelto::creator::TForm1</name>
    <message>
        <source>Опубликовать для браузера</source>
        <translation>Publish for the browser</translation>
    </message>
    <message>
        <source>Страница HTML (*.html)</source>
        <translation>HTML page (*.html)</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Квест</source>
        <translation>Quest</translation>
    </message>
    <message>
        <source>Компилировать</source>
        <translation>Compile</translation>
    </message>
    <message>
        <source>Скомпилировать и Запустить</source>
        <translation>Compile and Run</translation>
    </message>
    <message>
        <source>Проверить квест</source>
        <translation>Check the quest</translation>
    </message>
    <message>
        <source>Запустить с этой локации</source>
        <translation>Run from this location</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Найти и заменить</source>
        <translation>Find and replace</translation>
    </message>
    <message>
        <source>Карта квеста</source>
        <translation>Quest map</translation>
    </message>
    <message>
        <source>Опубликовать для браузера…</source>
        <translation>Publish for the browser…</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Авторы</source>
        <translation>Authors</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help contents</translation>
    </message>
    <message>
        <source>Список всех локаций</source>
        <translation>All locations</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Описание локации</source>
        <translation>Location description</translation>
    </message>
    <message>
        <source>Скомпилировать и Запустить квест</source>
        <translation>Compile and run the quest</translation>
    </message>
    <message>
        <source>Новый квест</source>
        <translation>New quest</translation>
    </message>
    <message>
        <source>Сохранить квест</source>
        <translation>Save the quest</translation>
    </message>
    <message>
        <source>Загрузить квест</source>
        <translation>Load a quest</translation>
    </message>
    <message>
        <source>ЛОКАЦИЯ № 1 / 1</source>
        <translation>LOCATION No. 1 / 1</translation>
    </message>
    <message>
        <source>Действие %1:</source>
        <translation>Action %1:</translation>
    </message>
    <message>
        <source>Код для действия</source>
        <translation>Code for the action</translation>
    </message>
    <message>
        <source>Сохранить локацию</source>
        <translation>Save the location</translation>
    </message>
    <message>
        <source>Процесс компиляции... ждите...</source>
        <translation>Compiling... please wait...</translation>
    </message>
    <message>
        <source>Строка: %1    Столбец: %2</source>
        <translation>Line: %1    Column: %2</translation>
    </message>
    <message>
        <source>Открыть квест</source>
        <translation>Open a quest</translation>
    </message>
    <message>
        <source>Файлы квестов (*.kti)</source>
        <translation>Quest files (*.kti)</translation>
    </message>
    <message>
        <source>Скомпилировать квест</source>
        <translation>Compile the quest</translation>
    </message>
    <message>
        <source>Код для действия %1</source>
        <translation>Code for action %1</translation>
    </message>
    <message>
        <source>ЛОКАЦИЯ № %1 / %2</source>
        <translation>LOCATION No. %1 / %2</translation>
    </message>
    <message>
        <source>Отменить: </source>
        <translation>Undo: </translation>
    </message>
    <message>
        <source>Повторить: </source>
        <translation>Redo: </translation>
    </message>
    <message>
        <source>Квест записан: %1</source>
        <translation>Quest written: %1</translation>
    </message>
    <message>
        <source>Восстановить несохранённые изменения?
%1
%2</source>
        <translation>Restore unsaved changes?
%1
%2</translation>
    </message>
    <message>
        <source>Проблемы</source>
        <translation>Problems</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Локация</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Действие</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Место</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Текст в описаниях, действиях и коде; Enter — искать</source>
        <translation>Text in descriptions, actions and code; Enter searches</translation>
    </message>
    <message>
        <source>Заменить на</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Заменить все</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>Слово целиком</source>
        <translation>Whole word</translation>
    </message>
    <message>
        <source>С учётом регистра</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>параметры</source>
        <translation>parameters</translation>
    </message>
    <message>
        <source>Проблем не найдено.</source>
        <translation>No problems found.</translation>
    </message>
    <message>
        <source>Проблемы: ошибок %1, предупреждений %2</source>
        <translation>Problems: %1 errors, %2 warnings</translation>
    </message>
    <message>
        <source>Не удалось создать временную папку:
%1</source>
        <translation>Cannot create a temporary folder:
%1</translation>
    </message>
    <message>
        <source>Не удалось запустить квест «%1».</source>
        <translation>Cannot start the quest &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>действие %1</source>
        <translation>action %1</translation>
    </message>
    <message>
        <source>код действия %1</source>
        <translation>code of action %1</translation>
    </message>
    <message>
        <source>название параметра %1</source>
        <translation>name of parameter %1</translation>
    </message>
    <message>
        <source>описание</source>
        <translation>description</translation>
    </message>
    <message>
        <source>Параметры: %1</source>
        <translation>Parameters: %1</translation>
    </message>
    <message>
        <source>Локация %1, %2</source>
        <translation>Location %1, %2</translation>
    </message>
    <message>
        <source>%1, строка %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>«%1»: совпадений %2</source>
        <translation>&quot;%1&quot;: %2 matches</translation>
    </message>
    <message>
        <source>«%1»: заменено %2</source>
        <translation>&quot;%1&quot;: %2 replaced</translation>
    </message>
    <message>
        <source>Локация %1, действие %2 «%3»</source>
        <translation>Location %1, action %2 &quot;%3&quot;</translation>
    </message>
    <message>
        <source>На локацию %1 не ведёт ни один скрипт.</source>
        <translation>No script leads to location %1.</translation>
    </message>
    <message>
        <source>Кто ведёт на локацию %1:</source>
        <translation>What leads to location %1:</translation>
    </message>
    <message>
        <source>Кто ведёт сюда</source>
        <translation>What leads here</translation>
    </message>
    <message>
        <source>Stand-Alone файлы (*.exe)</source>
        <translation>Stand-alone files (*.exe)</translation>
    </message>
    <message>
        <source>;;Программа без расширения (*)</source>
        <translation>;;Program without an extension (*)</translation>
    </message>
    <message>
        <source>Игра рядом</source>
        <translation>Play alongside</translation>
    </message>
</context>
<context>
    <name>kelto::creator::TForm2</name>
    <message>
        <source>Редактор текстовых квестов</source>
        <translation>An editor of text quests</translation>
    </message>
    <message>
        <source>Часть проекта Kelto</source>
        <translation>Part of the Kelto project</translation>
    </message>
    <message>
        <source>Локации, действия и сценарии на Паскале</source>
        <translation>Locations, actions and scripts in Pascal</translation>
    </message>
    <message>
        <source>Компиляция в самостоятельный квест</source>
        <translation>Compiled into a stand-alone quest</translation>
    </message>
    <message>
        <source>Плеер квестов Kelto входит в комплект</source>
        <translation>The Kelto quest player comes with it</translation>
    </message>
    <message>
        <source>Сделано участниками проекта Kelto</source>
        <translation>Made by the Kelto project</translation>
    </message>
    <message>
        <source>Спасибо всем, кто пишет квесты</source>
        <translation>Thanks to everyone who writes quests</translation>
    </message>
    <message>
        <source>и играет в них!</source>
        <translation>and plays them!</translation>
    </message>
    <message>
        <source>Вопросы и предложения -</source>
        <translation>Questions and ideas -</translation>
    </message>
    <message>
        <source>в трекер задач проекта Kelto</source>
        <translation>to the Kelto project&apos;s issue tracker</translation>
    </message>
    <message>
        <source>Программа распространяется</source>
        <translation>The program is distributed</translation>
    </message>
    <message>
        <source>вместе с исходным кодом</source>
        <translation>together with its source code</translation>
    </message>
    <message>
        <source>Приятной игры!</source>
        <translation>Enjoy the game!</translation>
    </message>
    <message>
        <source>Проект Kelto, версия 0.7beta</source>
        <translation>The Kelto project, version 0.7beta</translation>
    </message>
    <message>
        <source>Авторы</source>
        <translation>Authors</translation>
    </message>
    <message>
        <source>Понятно</source>
        <translation>Got it</translation>
    </message>
</context>
<context>
    <name>kelto::creator::TfParam</name>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Параметр %1</source>
        <translation>Parameter %1</translation>
    </message>
    <message>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Для показа в тексте писать &apos;&lt;param%1&gt;&apos;</source>
        <translation>Write &apos;&lt;param%1&gt;&apos; to show it in a text</translation>
    </message>
    <message>
        <source>Значение:</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>Для показа в тексте писать &apos;&lt;p%1&gt;&apos;</source>
        <translation>Write &apos;&lt;p%1&gt;&apos; to show it in a text</translation>
    </message>
    <message>
        <source>Значения должны быть числовыми!</source>
        <translation>The values must be numbers!</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kelto::engine::TfrmAuthor</name>
    <message>
        <source>О создателе</source>
        <translation>About the author</translation>
    </message>
</context>
<context>
    <name>kelto::engine::TfrmLight</name>
    <message>
        <source>Подсвечивание слов</source>
        <translation>Word highlighting</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kelto::engine::TfrmMain</name>
    <message>
        <source>Файлы квестов (*.kt2)</source>
        <translation>Quest files (*.kt2)</translation>
    </message>
    <message>
        <source>Картинки (%1);;Все файлы (*)</source>
        <translation>Pictures (%1);;All files (*)</translation>
    </message>
    <message>
        <source>Квест Kelto Engine</source>
        <translation>Kelto Engine quest</translation>
    </message>
    <message>
        <source>Не удалось связать файлы .kt2 с плеером квестов:
%1</source>
        <translation>Cannot associate .kt2 files with the quest player:
%1</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Квест</source>
        <translation>Quest</translation>
    </message>
    <message>
        <source>Компилировать</source>
        <translation>Compile</translation>
    </message>
    <message>
        <source>О создателе...</source>
        <translation>About the author...</translation>
    </message>
    <message>
        <source>Параметры Квеста</source>
        <translation>Quest parameters</translation>
    </message>
    <message>
        <source>Параметры локации</source>
        <translation>Location parameters</translation>
    </message>
    <message>
        <source>Подсвечивание слов</source>
        <translation>Word highlighting</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Выбрать бэкграунд...</source>
        <translation>Choose a background...</translation>
    </message>
    <message>
        <source>Удалить бэкграунд</source>
        <translation>Remove the background</translation>
    </message>
    <message>
        <source>Выбрать шрифт...</source>
        <translation>Choose a font...</translation>
    </message>
    <message>
        <source>Помошь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Отменить: </source>
        <translation>Undo: </translation>
    </message>
    <message>
        <source>Повторить: </source>
        <translation>Redo: </translation>
    </message>
    <message>
        <source>Описание локации</source>
        <translation>Location description</translation>
    </message>
    <message>
        <source>- Укажите, параметры, полученные на локации</source>
        <translation>- Parameters gained at the location</translation>
    </message>
    <message>
        <source>- Укажите параметры, потерянные на локации</source>
        <translation>- Parameters lost at the location</translation>
    </message>
    <message>
        <source>Сохранить локацию!</source>
        <translation>Save the location!</translation>
    </message>
    <message>
        <source>Локация № 1 / 1</source>
        <translation>Location No. 1 / 1</translation>
    </message>
    <message>
        <source>Действие %1</source>
        <translation>Action %1</translation>
    </message>
    <message>
        <source>Куда:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Сопровождающая картинка (должна быть 309х272)</source>
        <translation>Accompanying picture (should be 309x272)</translation>
    </message>
    <message>
        <source>Убрать</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Параметры картники</source>
        <translation>Picture settings</translation>
    </message>
    <message>
        <source>По центру</source>
        <translation>Centred</translation>
    </message>
    <message>
        <source>Растянуть</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Путь к файлу:</source>
        <translation>File path:</translation>
    </message>
    <message>
        <source>Горячие клавиши</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Список всех локации</source>
        <translation>All locations</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Картинка</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Загрузить квест</source>
        <translation>Load a quest</translation>
    </message>
    <message>
        <source>Сохранить квест</source>
        <translation>Save the quest</translation>
    </message>
    <message>
        <source>Картинка «%1» не найдена ни рядом с файлом квеста, ни в папке последней выбранной картинки, ни в рабочей папке.</source>
        <translation>Picture &quot;%1&quot; was found neither beside the quest file, nor in the folder of the last picture chosen, nor in the working folder.</translation>
    </message>
    <message>
        <source>Картинку «%1» не удалось открыть: %2</source>
        <translation>Cannot open picture &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Локация № %1 / %2</source>
        <translation>Location No. %1 / %2</translation>
    </message>
    <message>
        <source>Выберите картинку</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>Имя картинки «%1» нельзя сохранить в квесте: в нём есть символ «%2».</source>
        <translation>The picture name &quot;%1&quot; cannot be saved in the quest: it holds the character &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Картинка «%1» лежит не в папке квеста. Плеер ищет картинки рядом с файлом квеста: скопируйте её в папку «%2».</source>
        <translation>Picture &quot;%1&quot; is not in the quest&apos;s folder. The player looks for pictures beside the quest file: copy it into the folder &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Kelto Engine v.0.5c - редактор квестов первого поколения, часть проекта Kelto.

Спасибо всем, кто писал квесты и находил ошибки в бета-версиях,
и авторам, чьи советы сделали редактор удобнее.

Замечания, пожелания и сообщения об ошибках присылайте в трекер задач проекта Kelto.

Удачных квестов!</source>
        <translation>Kelto Engine v.0.5c - the editor of first-generation quests, part of the Kelto project.

Thanks to everyone who wrote quests and found bugs in the beta versions,
and to the authors whose advice made the editor handier.

Send remarks, wishes and bug reports to the Kelto project&apos;s issue tracker.

Good questing!</translation>
    </message>
    <message>
        <source>Выберите бэкграунд</source>
        <translation>Choose a background</translation>
    </message>
</context>
<context>
    <name>kelto::engine::TfrmParam</name>
    <message>
        <source>Параметры Квеста</source>
        <translation>Quest parameters</translation>
    </message>
    <message>
        <source>Параметр %1</source>
        <translation>Parameter %1</translation>
    </message>
    <message>
        <source>Название параметра:</source>
        <translation>Parameter name:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kelto::engine::TfrmParam2</name>
    <message>
        <source>Параметры локации</source>
        <translation>Location parameters</translation>
    </message>
    <message>
        <source>Значение параметра %1:</source>
        <translation>Value of parameter %1:</translation>
    </message>
    <message>
        <source>Укажите действия, которые будут зависеть от параметров</source>
        <translation>Choose the actions that depend on the parameters</translation>
    </message>
    <message>
        <source>П%1</source>
        <translation>P%1</translation>
    </message>
    <message>
        <source>Действие %1:</source>
        <translation>Action %1:</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kelto::widgets::CharGuard</name>
    <message>
        <source>Символ «%1» нельзя использовать: он служебный в файлах квеста.</source>
        <translation>The character &quot;%1&quot; cannot be used: quest files reserve it.</translation>
    </message>
    <message>
        <source>Символ «%1» нельзя использовать: его нет в кодировке Windows-1251.</source>
        <translation>The character &quot;%1&quot; cannot be used: Windows-1251 does not hold it.</translation>
    </message>
</context>
<context>
    <name>kelto::widgets::HelpWindow</name>
    <message>
        <source>Справка Kelto</source>
        <translation>Kelto help</translation>
    </message>
    <message>
        <source>◀ Назад</source>
        <translation>◀ Back</translation>
    </message>
    <message>
        <source>Назад (Alt+Влево)</source>
        <translation>Back (Alt+Left)</translation>
    </message>
    <message>
        <source>Вперёд ▶</source>
        <translation>Forward ▶</translation>
    </message>
    <message>
        <source>Вперёд (Alt+Вправо)</source>
        <translation>Forward (Alt+Right)</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Страница содержания</source>
        <translation>The contents page</translation>
    </message>
    <message>
        <source>Поиск по справке</source>
        <translation>Search the help</translation>
    </message>
    <message>
        <source># Справка не найдена

Файлы руководства не найдены. Искали в папках:

</source>
        <translation># Help not found

The guide&apos;s files were not found. The folders searched:

</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>Найдено: %1</source>
        <translation>Found: %1</translation>
    </message>
</context>
</TS>
