<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../src/ui/about_dialog.cpp" line="+57"/>
        <source>Ctrl+N  添加网址
Ctrl+V  粘贴网址（几个一起粘贴时从列表里选）
Ctrl+F  搜索：名称、拼音、关键词或网址
Return  打开选中的网址
F2 / Ctrl+E  编辑
Delete  删除选中的网址（可以选几个：Shift、Ctrl、Ctrl+A）
Ctrl+Z  撤销删除或撤销导入
Shift+F10 / 菜单键  网址的菜单
Tab  在网址的打开、编辑、删除按钮之间移动
Ctrl+Shift+I  从浏览器书签导入</source>
        <translation>Ctrl+N  Add a link
Ctrl+V  Paste addresses (several: choose from a list)
Ctrl+F  Search by name, pinyin, keyword or address
Return  Open the selected link
F2 / Ctrl+E  Edit
Delete  Delete the selected links (select several with Shift, Ctrl, Ctrl+A)
Ctrl+Z  Undo a delete or an import
Shift+F10 / Menu key  The link&apos;s menu
Tab  Move between a link&apos;s Open, Edit and Delete buttons
Ctrl+Shift+I  Import browser bookmarks</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <location filename="../src/ui/link_list_accessible.cpp" line="+63"/>
        <source>%1，关键词：%2</source>
        <translation>%1, keywords: %2</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+49"/>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="-49"/>
        <location line="+51"/>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="-50"/>
        <location line="+52"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>%1：%2按钮</source>
        <translation>%1: %2 button</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>在默认浏览器里打开这个网址</source>
        <translation>Opens this address in the default browser</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>修改名称、网址、关键词或图标</source>
        <translation>Changes the name, address, keywords or icon</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除这个网址，启动入口移到回收站</source>
        <translation>Deletes this link; its launcher goes to the Trash</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>网址列表</source>
        <translation>Links</translation>
    </message>
</context>
<context>
    <name>Address</name>
    <message>
        <location filename="../src/failure/failure_text.cpp" line="+56"/>
        <source>网址格式不对</source>
        <translation>The address is not valid</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>不能打开本机文件（file:），请填写网址</source>
        <translation>Local files (file:) cannot be opened; enter a web address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不能运行脚本（%1:），请填写网址</source>
        <translation>Scripts (%1:) cannot be run; enter a web address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不能打开内嵌数据（data:），请填写网址</source>
        <translation>Embedded data (data:) cannot be opened; enter a web address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不支持 %1: 地址，请填写网址</source>
        <translation>%1: addresses are not supported; enter a web address</translation>
    </message>
</context>
<context>
    <name>BookmarkRoots</name>
    <message>
        <location filename="../src/bookmarks/bookmark_roots.cpp" line="+22"/>
        <source>书签菜单</source>
        <translation>Bookmarks Menu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>书签工具栏</source>
        <translation>Bookmarks Toolbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <source>其他书签</source>
        <translation>Other Bookmarks</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>移动设备上的书签</source>
        <translation>Mobile Bookmarks</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>书签栏</source>
        <translation>Bookmarks bar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>移动设备书签</source>
        <translation>Mobile bookmarks</translation>
    </message>
</context>
<context>
    <name>Bookmarks</name>
    <message>
        <location filename="../src/failure/failure_text.cpp" line="+62"/>
        <source>不是书签文件（支持浏览器导出的 HTML 书签、Chromium 的 Bookmarks 和 Firefox 的 places.sqlite）</source>
        <translation>Not a bookmark file (supported: HTML bookmarks exported by a browser, Chromium&apos;s Bookmarks and Firefox&apos;s places.sqlite)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 里没有书签（找的是 Firefox 的 places.sqlite 和 Chromium 的 Bookmarks）</source>
        <translation>No bookmarks in %1 (looked for Firefox&apos;s places.sqlite and Chromium&apos;s Bookmarks)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>缺少 Qt 的 SQLite 驱动（%1）</source>
        <translation>Qt&apos;s SQLite driver is missing (%1)</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>这个网址已经在列表里了</source>
        <translation>This address is already in the list</translation>
    </message>
    <message>
        <location line="-59"/>
        <source>不是网页地址</source>
        <translation>Not a web address</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <location filename="../src/cli/bookmark_commands.cpp" line="+84"/>
        <source>跳过，%1</source>
        <translation>skipped, %1</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>没有名为“%1”的书签文件夹</source>
        <translation>no bookmark folder named “%1”</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>添加 %1，跳过 %2，失败 %3
</source>
        <translation>added %1, skipped %2, failed %3
</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>没有可以撤销的书签导入</source>
        <translation>no bookmark import to undo</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>已导出 %1 个网址 → %2
</source>
        <translation>exported %1 links → %2
</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>没有找到浏览器的书签</source>
        <translation>No browser bookmarks found</translation>
    </message>
    <message>
        <location filename="../src/cli/import_command.cpp" line="+25"/>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>图标文件不能用，改用网站图标：%1</source>
        <translation>the icon file cannot be used, using the site icon instead: %1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>跳过网站图标：%1</source>
        <translation>site icon passed over: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>网站图标 %1，备选 %2</source>
        <translation>site icon %1, alternative %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>没能打开网站（%1），先用字母图标；网站能打开后，vintari --sync-keywords 或窗口下次启动时会换上它的图标</source>
        <translation>could not open the site (%1); a letter icon stands in until it answers, then vintari --sync-keywords or the window&apos;s next start puts its icon in</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>网站没有可用的图标，用字母图标</source>
        <translation>the site has no usable icon; a letter icon stands in</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>名称不能为空</source>
        <translation>The name cannot be empty</translation>
    </message>
    <message>
        <location filename="../src/cli/keyword_commands.cpp" line="+33"/>
        <location filename="../src/cli/library_commands.cpp" line="+41"/>
        <source>没有找到「%1」</source>
        <translation>“%1” not found</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>关键词：%1</source>
        <translation>keywords: %1</translation>
    </message>
    <message>
        <location filename="../src/cli/stand_in_command.cpp" line="+21"/>
        <source>：换上了网站图标</source>
        <translation>: now has its site&apos;s icon</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>：还没能取到网站图标（%1），字母图标留着</source>
        <translation>: no site icon yet (%1); the letter icon stays</translation>
    </message>
    <message>
        <location filename="../src/cli/keyword_commands.cpp" line="+17"/>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>没有网址引用的残留已清除（启动入口在回收站）：%1</source>
        <translation>removed what no link refers to (launchers are in the Trash): %1</translation>
    </message>
    <message>
        <location filename="../src/cli/bookmark_commands.cpp" line="-23"/>
        <location filename="../src/cli/library_commands.cpp" line="+8"/>
        <source>已删除「%1」，启动入口在回收站</source>
        <translation>removed “%1”; its launcher is in the Trash</translation>
    </message>
    <message>
        <location filename="../src/cli/reports.cpp" line="+30"/>
        <source>资料库文件无法读取，已另存为 %1，也没有可用的备份，从空资料库开始。</source>
        <translation>the library file could not be read; it was kept as %1 and there is no backup, so the library starts empty.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>资料库文件无法读取，已另存为 %1，已从备份 %2 恢复。</source>
        <translation>the library file could not be read; it was kept as %1 and restored from the backup %2.</translation>
    </message>
    <message>
        <location filename="../src/entry/cli.cpp" line="+40"/>
        <source>%1 要跟一次关键词</source>
        <translation>%1 takes keywords once</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 后面缺少值</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 不认识选项 %2</source>
        <translation>%1 has no option %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 缺少参数</source>
        <translation>%1 needs more arguments</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 的参数太多：%2</source>
        <translation>%1 has too many arguments: %2</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>未知的命令 %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>是不是要用 %1？</source>
        <translation>Did you mean %1?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>用 vintari --help 查看所有命令。</source>
        <translation>Run vintari --help to see every command.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>这个程序不能执行 %1</source>
        <translation>This program cannot run %1</translation>
    </message>
    <message>
        <location filename="../src/entry/commands.cpp" line="+41"/>
        <source>名称 &quot;关键词 …&quot;</source>
        <translation>NAME &quot;KEYWORDS …&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>替换网址的关键词</source>
        <translation>replaces a link&apos;s keywords</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重新应用所有启动入口的搜索名，清除残留</source>
        <translation>re-applies every launcher&apos;s search names and clears leftovers</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>列出所有网址（名称、网址、关键词以制表符分隔；--json 按资料库的格式）</source>
        <translation>lists every link (name, URL and keywords separated by tabs; --json as the library stores them)</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>名称 网址 [图标] [-k &quot;关键词 …&quot;] [--window 浏览器 [--isolated]]</source>
        <translation>NAME URL [ICON] [-k &quot;KEYWORDS …&quot;] [--window BROWSER [--isolated]]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>添加或更新网址并生成启动入口；图标: 图片文件直接使用，src:文件 与网站图标比大小；--window 在浏览器自己的窗口里打开（default 回到标签页），--isolated 用独立的配置</source>
        <translation>adds or updates a link and builds its launcher; ICON: an image file is used as it is, src:FILE competes with the site icon by size; --window opens it in a window of its own in BROWSER (default: a tab again), --isolated with a profile of its own</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>名称 …</source>
        <translation>NAME …</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除网址（可以一次删几个），启动入口移到回收站</source>
        <translation>Remove links (several at once if you like); their launchers go to the Trash</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>列出本机浏览器的书签来源（浏览器、配置文件名、文件夹，以制表符分隔），以及能开独立窗口的浏览器（window、--window 用的名字、名称、可用的配置）</source>
        <translation>lists the browsers&apos; bookmark sources in this home (browser, profile name and folder, separated by tabs), then the browsers that open windows of their own (window, the id --window takes, name, profiles)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件或配置文件夹 [--folder 文件夹] [-k &quot;关键词 …&quot;]</source>
        <translation>FILE|PROFILE-FOLDER [--folder FOLDER] [-k &quot;KEYWORDS …&quot;]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>把浏览器书签（导出的 HTML、Chromium 的 Bookmarks、Firefox 的 places.sqlite，或 --browsers 列出的文件夹）都生成启动入口</source>
        <translation>builds a launcher for every bookmark of a browser (exported HTML, Chromium&apos;s Bookmarks, Firefox&apos;s places.sqlite, or a folder --browsers lists)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除上一次 --import-bookmarks 添加的网址（只删那些）</source>
        <translation>Remove the links the last --import-bookmarks added (only those)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件</source>
        <translation>FILE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>把所有网址写成浏览器能导入的书签文件</source>
        <translation>writes every link as a bookmark file browsers import</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>路径</source>
        <translation>PATH</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>把 Vintari 自己的图标写成 PNG</source>
        <translation>writes Vintari&apos;s own icon as a PNG</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>显示本帮助</source>
        <translation>shows this help</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>显示版本</source>
        <translation>shows the version</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>用法: vintari %1</source>
        <translation>Usage: vintari %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>用法: vintari [命令]</source>
        <translation>Usage: vintari [command]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>没有命令时打开窗口。</source>
        <translation>Without a command, the window opens.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>退出状态: 0 成功，1 失败（找不到网址、生成或保存失败），2 用法错误。</source>
        <translation>Exit status: 0 success, 1 failure (no such link, a build or save failed), 2 usage error.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>环境变量: QUENMOOR_HOME 改变所有文件的位置，VTX_UPDATE_URL 改变更新清单的地址。</source>
        <translation>Environment: QUENMOOR_HOME moves every file, VTX_UPDATE_URL names another update manifest.</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <location filename="../src/ui/dialogs.cpp" line="+227"/>
        <source>xdg-open 结束时的状态是 %1</source>
        <translation>xdg-open ended with status %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>找不到 xdg-open（在 xdg-utils 里）</source>
        <translation>xdg-open was not found (it is in xdg-utils)</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <location filename="../src/failure/failure_text.cpp" line="-37"/>
        <source>磁盘空间不足</source>
        <translation>No space left on the disk</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>超出磁盘配额</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>没有权限</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件系统是只读的</source>
        <translation>The file system is read-only</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件不存在</source>
        <translation>No such file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件已存在</source>
        <translation>The file already exists</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>路径中有一项不是文件夹</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>这是一个文件夹</source>
        <translation>This is a folder</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>输入输出错误</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>找不到服务器</source>
        <translation>Server not found</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法连接服务器</source>
        <translation>Could not connect to the server</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器响应超时</source>
        <translation>The server took too long to answer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>重定向次数太多</source>
        <translation>Too many redirects</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法建立安全连接</source>
        <translation>Could not make a secure connection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>只支持 http 和 https 地址</source>
        <translation>Only http and https addresses are supported</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法加载网络库</source>
        <translation>The network library could not be loaded</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网络错误（%1）</source>
        <translation>Network error (%1)</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>第 %1 字节处不是有效的 JSON</source>
        <translation>not valid JSON at byte %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不是网址列表</source>
        <translation>not a list of links</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>第 %1 个网址的记录有误</source>
        <translation>the record of link %1 is not valid</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>不是应用程序包</source>
        <translation>not an application bundle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>应用程序包的文件与签名不符</source>
        <translation>the bundle&apos;s files do not match its seal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不是更新清单</source>
        <translation>not an update manifest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片无法解码</source>
        <translation>the picture cannot be decoded</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片没有大小</source>
        <translation>the picture has no size</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>图标不是 %1×%1 像素</source>
        <translation>the icon is not %1×%1 pixels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图标集里没有图片</source>
        <translation>the icon set holds no pictures</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG 引用了外部实体</source>
        <translation>the SVG refers to an external entity</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG 的元素超过 %1 个</source>
        <translation>the SVG has more than %1 elements</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG 的属性超过 %1 个</source>
        <translation>the SVG has more than %1 attributes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG 中一个元素的属性超过 %1 个</source>
        <translation>an element of the SVG has more than %1 attributes</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+39"/>
        <source>无法读取</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>资料库正被另一个程序使用：</source>
        <translation>The library is in use by another program: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器回答 HTTP %1</source>
        <translation>The server answered HTTP %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>超过 %1 字节的上限</source>
        <translation>Over the limit of %1 bytes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 失败：状态 %2</source>
        <translation>%1 failed: status %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 失败：“%2”</source>
        <translation>%1 failed: “%2”</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>；另外，</source>
        <translation>; also, </translation>
    </message>
    <message>
        <location line="-30"/>
        <source>嵌套超过 %1 层</source>
        <translation>nested more than %1 levels deep</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>没有安装浏览器 %1</source>
        <translation>the browser %1 is not installed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已经存在</source>
        <translation>already exists</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已经不在了</source>
        <translation>is no longer there</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法写入</source>
        <translation>cannot be written</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法复制</source>
        <translation>cannot be copied</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 的参数不对</source>
        <translation>%1 was given arguments it does not take</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 无法读取</source>
        <translation>%1 cannot be read</translation>
    </message>
    <message>
        <location line="-46"/>
        <source>不是支持的图片格式</source>
        <translation>not a supported image format</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>不是拼音词典</source>
        <translation>not a pinyin dictionary</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>拼音词典的格式太旧，需要重新安装</source>
        <translation>the pinyin dictionary is of an old format; reinstall Vintari</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>拼音词典已损坏</source>
        <translation>the pinyin dictionary is damaged</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不是属性列表</source>
        <translation>not a property list</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <location filename="../src/ui/dialogs.cpp" line="-105"/>
        <source>选择图片</source>
        <translation>Choose an Image</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片</source>
        <translation>Images</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+33"/>
        <source>从浏览器书签导入</source>
        <translation>Import Browser Bookmarks</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+10"/>
        <source>书签文件</source>
        <translation>Bookmark files</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>导出为书签文件</source>
        <translation>Export as Bookmark File</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>选择文件…</source>
        <translation>Choose a File…</translation>
    </message>
</context>
<context>
    <name>KitelaneApp</name>
    <message>
        <location filename="../src/ui/kitelane_app.cpp" line="+63"/>
        <location line="+25"/>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>键盘快捷键</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+3"/>
        <source>正在检查更新…</source>
        <translation>Checking for Updates…</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>正在完成未结束的保存，完成后退出…</source>
        <translation>Finishing the saves in progress, then quitting…</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <location filename="../src/failure/failure_text.cpp" line="+50"/>
        <source>图标生成失败</source>
        <translation>The icon could not be made</translation>
    </message>
    <message>
        <location filename="../src/launcher/launcher_naming.cpp" line="+23"/>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <location filename="../src/ui/kitelane_app.cpp" line="-32"/>
        <location filename="../src/ui/main_menus.cpp" line="+81"/>
        <source>检查更新(&amp;C)…</source>
        <translation>&amp;Check for Updates…</translation>
    </message>
    <message>
        <location filename="../src/ui/main_menus.cpp" line="-53"/>
        <source>添加网址(&amp;N)…</source>
        <translation>&amp;New Link…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从浏览器书签导入(&amp;I)…</source>
        <translation>&amp;Import Browser Bookmarks…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>导出为书签文件(&amp;E)…</source>
        <translation>&amp;Export as Bookmark File…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>退出(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+19"/>
        <source>撤销删除(&amp;U)</source>
        <translation>&amp;Undo Delete</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>粘贴网址(&amp;P)</source>
        <translation>&amp;Paste Link</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>查找(&amp;F)</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>编辑网址(&amp;E)…</source>
        <translation>&amp;Edit Link…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除网址(&amp;D)…</source>
        <translation>&amp;Delete Link…</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>撤销导入 %1 个网址(&amp;U)</source>
        <translation>&amp;Undo Import of %1 Links</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>撤销删除「%1」(&amp;U)</source>
        <translation>&amp;Undo Delete of “%1”</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>撤销删除 %1 个网址(&amp;U)</source>
        <translation>&amp;Undo Delete of %1 Links</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>打开启动入口所在的文件夹(&amp;O)</source>
        <translation>&amp;Open the Launchers’ Folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>键盘快捷键(&amp;K)</source>
        <translation>&amp;Keyboard Shortcuts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>关于 Vintari(&amp;A)</source>
        <translation>&amp;About Vintari</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <location filename="../src/failure/failure_text.cpp" line="-8"/>
        <source>已经有同名的网址了</source>
        <translation>A link with this name already exists</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>请填写名称</source>
        <translation>Enter a name</translation>
    </message>
</context>
<context>
    <name>vintari::AboutDialog</name>
    <message>
        <location filename="../src/ui/about_dialog.cpp" line="-36"/>
        <source>关于 Vintari</source>
        <translation>About Vintari</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>把网站变成桌面上的应用：按 Super 键，输入名称，回车即可打开。</source>
        <translation>Turns web sites into desktop apps: press Super, type the name, press Return.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MIT 许可证；附带的拼音数据（@pinyin-pro/data）为 ISC 许可证。</source>
        <translation>MIT licence; the pinyin data it ships (@pinyin-pro/data) is under the ISC licence.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>主页：</source>
        <translation>Home page:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>启动入口所在的文件夹：</source>
        <translation>The launchers are in:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>打开启动入口文件夹(&amp;O)</source>
        <translation>&amp;Open Launchers Folder</translation>
    </message>
</context>
<context>
    <name>vintari::BookmarkImportDialog</name>
    <message>
        <location filename="../src/ui/bookmark_import_dialog.cpp" line="+55"/>
        <source>从浏览器书签导入</source>
        <translation>Import Browser Bookmarks</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+3"/>
        <source>搜索书签</source>
        <translation>Search bookmarks</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>选中所有显示的书签</source>
        <translation>Select every bookmark shown</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全不选(&amp;N)</source>
        <translation>Select &amp;None</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>导入(&amp;I)</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>网址</source>
        <translation>Address</translation>
    </message>
    <message>
        <location line="+209"/>
        <source>完成(&amp;D)</source>
        <translation>&amp;Done</translation>
    </message>
    <message>
        <location line="-277"/>
        <source>按名称、拼音或网址筛选；Esc 先清除搜索</source>
        <translation>Filters by name, pinyin or address; Esc clears the search first</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>清除搜索</source>
        <translation>Clear search</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>选择情况</source>
        <translation>Selection</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>导入进度</source>
        <translation>Import progress</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>书签</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>没有书签符合「%1」</source>
        <translation>No bookmark matches “%1”</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>共 %1 个书签可以导入，还没有选择</source>
        <translation>%1 bookmarks can be imported; none chosen yet</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>已选 %1 个书签，其中 %2 个会跳过</source>
        <translation>%1 bookmarks selected, %2 of them will be skipped</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>；%1 个选中的被搜索隐藏，也会导入</source>
        <translation>; %1 chosen are hidden by the search and will be imported too</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>正在导入 0/%1…</source>
        <translation>Importing 0/%1…</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>✓ 已添加</source>
        <translation>✓ Added</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>正在导入 %1/%2：%3</source>
        <translation>Importing %1/%2: %3</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>添加 %1，跳过 %2，失败 %3</source>
        <translation>Added %1, skipped %2, failed %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>，%1 个因取消没有导入</source>
        <translation>, %1 not imported (cancelled)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>正在停止，已开始的会做完…</source>
        <translation>Stopping; what has started will finish…</translation>
    </message>
</context>
<context>
    <name>vintari::ContentView</name>
    <message>
        <location filename="../src/ui/content_view.cpp" line="+80"/>
        <source>按 Super 键（或桌面的搜索），输入名称（或开头几个字母）回车即可打开</source>
        <translation>Press Super (or your desktop&apos;s search), type a name or its first letters, then Return to open it</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>打开目录</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>在文件管理器里打开启动入口所在的文件夹</source>
        <translation>Opens the launchers’ folder in the file manager</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>添加网址</source>
        <translation>Add Link</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建一个网址和它的启动入口（Ctrl+N），也可以粘贴或拖入网址</source>
        <translation>Creates a link and its launcher (Ctrl+N); you can also paste or drop addresses</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>清除搜索</source>
        <translation>Clear search</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索名称、拼音、关键词或网址（Ctrl+F）</source>
        <translation>Search names, pinyin, keywords or addresses (Ctrl+F)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索网址</source>
        <translation>Search links</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>按名称、拼音（全拼或首字母）、关键词或网址筛选列表；Esc 清除</source>
        <translation>Filters the list by name, pinyin (full or initials), keyword or address; Esc clears</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>查看…</source>
        <translation>Details…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>显示新版本的说明和下载</source>
        <translation>Shows the new version’s notes and download</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>还没有网址，点右上角「添加」</source>
        <translation>No links yet. Click “Add” at the top right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>也可以把网址粘贴（Ctrl+V）或从浏览器拖到这里</source>
        <translation>You can also paste addresses (Ctrl+V) or drag them here from a browser</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从浏览器书签导入…</source>
        <translation>Import Browser Bookmarks…</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>网址列表</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>回车打开，F2 编辑，Delete 删除；Tab 走到行里的按钮</source>
        <translation>Return opens, F2 edits, Delete deletes; Tab reaches the row’s buttons</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>正在生成启动入口</source>
        <translation>Building launchers</translation>
    </message>
    <message>
        <location line="+119"/>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>编辑…</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>复制网址</source>
        <translation>Copy Address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>打开启动入口所在的文件夹</source>
        <translation>Show Launcher Folder</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>删除…</source>
        <translation>Delete…</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>「%1」没有打开</source>
        <translation>“%1” did not open</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>没有程序接手这个网址：%1</source>
        <translation>No program took this address: %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>启动入口的文件夹没有打开</source>
        <translation>The launchers’ folder did not open</translation>
    </message>
    <message>
        <location line="+102"/>
        <location filename="../src/ui/dialogs.cpp" line="-69"/>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/ui/bookmark_workflows.cpp" line="+32"/>
        <location line="+5"/>
        <source>不能导入书签</source>
        <translation>Cannot Import Bookmarks</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>这个文件里没有书签</source>
        <translation>This file has no bookmarks</translation>
    </message>
    <message>
        <location filename="../src/ui/content_view_arrivals.cpp" line="+24"/>
        <source>没有网址可以粘贴</source>
        <translation>No link to paste</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>复制一个网址（或浏览器地址栏里的地址），再按 Ctrl+V。</source>
        <translation>Copy a web address (or the one in your browser’s address bar), then press Ctrl+V.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>没能打开这个网页（%1），名称先取自网址</source>
        <translation>Could not open this page (%1); the name comes from the address for now</translation>
    </message>
    <message>
        <location filename="../src/ui/bookmark_workflows.cpp" line="+26"/>
        <source>导出失败</source>
        <translation>Export Failed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已导出</source>
        <translation>Exported</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>已把 %1 个网址写入 %2</source>
        <translation>Wrote %1 links to %2</translation>
    </message>
    <message>
        <location filename="../src/ui/content_view.cpp" line="-70"/>
        <source>没有找到「%1」</source>
        <translation>Nothing found for “%1”</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>新版本 %1 可用</source>
        <translation>Version %1 is available</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>删除「%1」？</source>
        <translation>Delete “%1”?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>启动入口会移到回收站。</source>
        <translation>The launcher will be moved to the Trash.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>「%1」</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除 %1 个网址？</source>
        <translation>Delete %1 links?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 等的启动入口会移到回收站。</source>
        <translation>The launchers of %1 and the others go to the Trash.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 的启动入口会移到回收站。</source>
        <translation>The launchers of %1 go to the Trash.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>可以一次撤销。</source>
        <translation>One undo brings them all back.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>出错了</source>
        <translation>Something Went Wrong</translation>
    </message>
</context>
<context>
    <name>vintari::EditModel</name>
    <message>
        <location filename="../src/ui/edit_model.cpp" line="+72"/>
        <source>请填写名称</source>
        <translation>Enter a name</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>已经有同名的网址了</source>
        <translation>A link with this name already exists</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>网站图标太小（%1px），已用它的主色生成文字图标</source>
        <translation>The site icon is too small (%1 px); a letter icon in its main colour is used</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>没取到网站图标，已用文字图标</source>
        <translation>No site icon was found; a letter icon is used</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>没能打开网站（%1），先用文字图标</source>
        <translation>Could not open the site (%1); a letter icon stands in for now</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>没能读取这张图片：%1</source>
        <translation>Could not read this image: %1</translation>
    </message>
</context>
<context>
    <name>vintari::EditView</name>
    <message>
        <location filename="../src/ui/edit_view.cpp" line="+68"/>
        <source>编辑网址</source>
        <translation>Edit Link</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>添加网址</source>
        <translation>Add Link</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>图标预览</source>
        <translation>Icon preview</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>保存时自动获取</source>
        <translation>Fetched when saved</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>桌面搜索按这个名称找到它，如 Gmail</source>
        <translation>Desktop search finds it by this name, e.g. Gmail</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>可选，空格分隔，如 txy tx</source>
        <translation>Optional, separated by spaces, e.g. mail gm</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+3"/>
        <source>网址</source>
        <translation>Address</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+3"/>
        <source>关键词</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>启动入口的名称；桌面搜索也认它的拼音全拼和首字母</source>
        <translation>The launcher&apos;s name; desktop search also finds it by its full pinyin and initials</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>启动入口打开的网址；没写 https:// 时自动补上</source>
        <translation>The address the launcher opens; https:// is added when left out</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>可选：桌面搜索也按这些词找到它，用空格分开</source>
        <translation>Optional: desktop search also finds it by these words, separated by spaces</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>选择图片…</source>
        <translation>Choose Image…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>文字图标</source>
        <translation>Letter Icon</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+35"/>
        <source>打开方式</source>
        <translation>Open in</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>默认浏览器的标签页</source>
        <translation>A tab of the default browser</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 的独立窗口（用我的配置，保留登录）</source>
        <translation>%1 window (my profile, keeps logins)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 的独立窗口（独立的配置）</source>
        <translation>%1 window (separate profile)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>原来在 %1 里打开，这个浏览器已经没有了；保存后在默认浏览器的标签页里打开。</source>
        <translation>It opened in %1, which is no longer installed; once saved it opens in a tab of the default browser.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+81"/>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>已自动支持拼音：%1</source>
        <translation>Pinyin found automatically: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>获取中…</source>
        <translation>Fetching…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>自动获取图标</source>
        <translation>Fetch Site Icon</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>正在保存…</source>
        <translation>Saving…</translation>
    </message>
</context>
<context>
    <name>vintari::LinkRowDelegate</name>
    <message>
        <location filename="../src/ui/link_row_delegate.cpp" line="+23"/>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>vintari::Store</name>
    <message>
        <location filename="../src/ui/startup_jobs.cpp" line="+21"/>
        <source>没能把旧位置的这些文件搬过来，它们留在原处：
</source>
        <translation>These files could not be moved from their old places and were left there:
</translation>
    </message>
    <message>
        <location filename="../src/ui/store.cpp" line="+81"/>
        <source>资料库文件无法读取，已另存为 %1</source>
        <translation>The library file could not be read and was kept as %1</translation>
    </message>
    <message>
        <location filename="../src/ui/startup_jobs.cpp" line="+10"/>
        <source>没能更新这些启动入口的搜索名：
</source>
        <translation>The search names of these launchers could not be updated:
</translation>
    </message>
    <message>
        <location filename="../src/ui/store.cpp" line="-24"/>
        <source>正在取回网站图标…</source>
        <translation>Fetching site icons…</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>资料库文件无法读取，已另存为 %1，并从备份 %2 恢复</source>
        <translation>The library file could not be read. It was kept as %1 and restored from the backup %2</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>正在生成「%1」…</source>
        <translation>Building “%1”…</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>「%1」没能删除：%2</source>
        <translation>“%1” could not be deleted: %2</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>「%1」没能恢复：%2</source>
        <translation>“%1” could not be restored: %2</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>资料库没能保存：%1</source>
        <translation>The library could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>vintari::UndoBar</name>
    <message>
        <location filename="../src/ui/undo_bar.cpp" line="+24"/>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>把刚删除的网址和它的启动入口放回原处（Ctrl+Z）</source>
        <translation>Puts the link just deleted and its launcher back in place (Ctrl+Z)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>已导入 %1 个网址</source>
        <comment>bookmark import</comment>
        <translation>Imported %1 links</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>已删除「%1」，启动入口在回收站</source>
        <translation>Deleted “%1”; its launcher is in the Trash</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已删除 %1 个网址，启动入口在回收站</source>
        <translation>Deleted %1 links; their launchers are in the Trash</translation>
    </message>
</context>
<context>
    <name>vintari::Updater</name>
    <message>
        <location filename="../src/ui/updater.cpp" line="+68"/>
        <location line="+26"/>
        <source>检查更新失败</source>
        <translation>Couldn&apos;t check for updates</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>更新地址不对：%1</source>
        <translation>The update address is not valid: %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>暂时无法获取最新版本信息，请稍后再试。</source>
        <translation>Please try again later.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>已是最新版本</source>
        <extracomment>The product&apos;s name as the update texts show it, followed by its version.</extracomment>
        <translation>You&apos;re up to date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Vintari %1</source>
        <translation>Quenmoor %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>新版本 %1 可用</source>
        <translation>Version %1 is available</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>当前版本 %1</source>
        <translation>You have %1.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>下载更新</source>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>跳过此版本</source>
        <translation>Skip This Version</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>稍后</source>
        <translation>Later</translation>
    </message>
</context>
</TS>
