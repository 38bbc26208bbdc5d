<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="zh_CN">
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
        <translation>Ctrl+N  リンクを追加
Ctrl+V  アドレスを貼り付け（複数ならリストから選択）
Ctrl+F  名前・ピンイン・キーワード・アドレスで検索
Return  選択したリンクを開く
F2 / Ctrl+E  編集
Delete  選択したリンクを削除（Shift・Ctrl・Ctrl+A で複数選択）
Ctrl+Z  削除やインポートを取り消す
Shift+F10 / メニューキー  リンクのメニュー
Tab  リンクの開く・編集・削除ボタンの間を移動
Ctrl+Shift+I  ブラウザのブックマークをインポート</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <location filename="../src/ui/link_list_accessible.cpp" line="+63"/>
        <source>%1，关键词：%2</source>
        <translation>%1、キーワード：%2</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+49"/>
        <source>打开</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="-49"/>
        <location line="+51"/>
        <source>编辑</source>
        <translation>編集</translation>
    </message>
    <message>
        <location line="-50"/>
        <location line="+52"/>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>%1：%2按钮</source>
        <translation>%1：%2ボタン</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>在默认浏览器里打开这个网址</source>
        <translation>このアドレスを既定のブラウザで開きます</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>修改名称、网址、关键词或图标</source>
        <translation>名前、アドレス、キーワード、アイコンを変更します</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除这个网址，启动入口移到回收站</source>
        <translation>このリンクを削除します。ランチャーはゴミ箱に移ります</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>网址列表</source>
        <translation>リンクの一覧</translation>
    </message>
</context>
<context>
    <name>Address</name>
    <message>
        <location filename="../src/failure/failure_text.cpp" line="+56"/>
        <source>网址格式不对</source>
        <translation>アドレスの形式が正しくありません</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>不能打开本机文件（file:），请填写网址</source>
        <translation>ローカルファイル（file:）は開けません。Web アドレスを入力してください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不能运行脚本（%1:），请填写网址</source>
        <translation>スクリプト（%1:）は実行できません。Web アドレスを入力してください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不能打开内嵌数据（data:），请填写网址</source>
        <translation>埋め込みデータ（data:）は開けません。Web アドレスを入力してください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不支持 %1: 地址，请填写网址</source>
        <translation>%1: のアドレスには対応していません。Web アドレスを入力してください</translation>
    </message>
</context>
<context>
    <name>BookmarkRoots</name>
    <message>
        <location filename="../src/bookmarks/bookmark_roots.cpp" line="+22"/>
        <source>书签菜单</source>
        <translation>ブックマークメニュー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>书签工具栏</source>
        <translation>ブックマークツールバー</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <source>其他书签</source>
        <translation>他のブックマーク</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>移动设备上的书签</source>
        <translation>モバイルのブックマーク</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>书签栏</source>
        <translation>ブックマーク バー</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>移动设备书签</source>
        <translation>モバイルのブックマーク</translation>
    </message>
</context>
<context>
    <name>Bookmarks</name>
    <message>
        <location filename="../src/failure/failure_text.cpp" line="+62"/>
        <source>不是书签文件（支持浏览器导出的 HTML 书签、Chromium 的 Bookmarks 和 Firefox 的 places.sqlite）</source>
        <translation>ブックマークファイルではありません（対応形式：ブラウザーが書き出した HTML ブックマーク、Chromium の Bookmarks、Firefox の places.sqlite）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 里没有书签（找的是 Firefox 的 places.sqlite 和 Chromium 的 Bookmarks）</source>
        <translation>%1 にブックマークがありません（Firefox の places.sqlite と Chromium の Bookmarks を探しました）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>缺少 Qt 的 SQLite 驱动（%1）</source>
        <translation>Qt の SQLite ドライバーがありません（%1）</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>这个网址已经在列表里了</source>
        <translation>このアドレスはすでにリストにあります</translation>
    </message>
    <message>
        <location line="-59"/>
        <source>不是网页地址</source>
        <translation>Web アドレスではありません</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <location filename="../src/cli/bookmark_commands.cpp" line="+84"/>
        <source>跳过，%1</source>
        <translation>スキップ：%1</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>没有名为“%1”的书签文件夹</source>
        <translation>「%1」という名前のブックマーク フォルダーはありません</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>添加 %1，跳过 %2，失败 %3
</source>
        <translation>追加 %1、スキップ %2、失敗 %3
</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>没有可以撤销的书签导入</source>
        <translation>取り消せるブックマークのインポートがありません</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>已导出 %1 个网址 → %2
</source>
        <translation>%1 件のリンクを書き出しました → %2
</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>没有找到浏览器的书签</source>
        <translation>ブラウザのブックマークが見つかりません</translation>
    </message>
    <message>
        <location filename="../src/cli/import_command.cpp" line="+25"/>
        <source>无</source>
        <translation>なし</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>图标文件不能用，改用网站图标：%1</source>
        <translation>アイコン ファイルは使えないため、サイトのアイコンを使います：%1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>跳过网站图标：%1</source>
        <translation>サイトのアイコンをスキップしました：%1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>网站图标 %1，备选 %2</source>
        <translation>サイトのアイコン %1、代替 %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>没能打开网站（%1），先用字母图标；网站能打开后，vintari --sync-keywords 或窗口下次启动时会换上它的图标</source>
        <translation>サイトを開けませんでした（%1）。ひとまず文字のアイコンを使い、サイトが開けるようになったら vintari --sync-keywords かウィンドウの次回起動時にサイトのアイコンに替えます</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>网站没有可用的图标，用字母图标</source>
        <translation>サイトに使えるアイコンがないため、文字のアイコンを使います</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>名称不能为空</source>
        <translation>名前を入力してください</translation>
    </message>
    <message>
        <location filename="../src/cli/keyword_commands.cpp" line="+33"/>
        <location filename="../src/cli/library_commands.cpp" line="+41"/>
        <source>没有找到「%1」</source>
        <translation>「%1」が見つかりません</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>关键词：%1</source>
        <translation>キーワード：%1</translation>
    </message>
    <message>
        <location filename="../src/cli/stand_in_command.cpp" line="+21"/>
        <source>：换上了网站图标</source>
        <translation>：サイトのアイコンに替えました</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>：还没能取到网站图标（%1），字母图标留着</source>
        <translation>：まだサイトのアイコンを取得できません（%1）。文字のアイコンのままです</translation>
    </message>
    <message>
        <location filename="../src/cli/keyword_commands.cpp" line="+17"/>
        <source>：</source>
        <translation>：</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>没有网址引用的残留已清除（启动入口在回收站）：%1</source>
        <translation>どのリンクも参照していない残りを片付けました（ランチャーはゴミ箱にあります）：%1</translation>
    </message>
    <message>
        <location filename="../src/cli/bookmark_commands.cpp" line="-23"/>
        <location filename="../src/cli/library_commands.cpp" line="+8"/>
        <source>已删除「%1」，启动入口在回收站</source>
        <translation>「%1」を削除しました。ランチャーはゴミ箱にあります</translation>
    </message>
    <message>
        <location filename="../src/cli/reports.cpp" line="+30"/>
        <source>资料库文件无法读取，已另存为 %1，也没有可用的备份，从空资料库开始。</source>
        <translation>ライブラリ ファイルを読み込めませんでした。%1 として保存しました。バックアップがないため、空のライブラリから始めます。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>资料库文件无法读取，已另存为 %1，已从备份 %2 恢复。</source>
        <translation>ライブラリ ファイルを読み込めませんでした。%1 として保存し、バックアップ %2 から復元しました。</translation>
    </message>
    <message>
        <location filename="../src/entry/cli.cpp" line="+40"/>
        <source>%1 要跟一次关键词</source>
        <translation>%1 にはキーワードを 1 回だけ指定します</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 后面缺少值</source>
        <translation>%1 の後に値がありません</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 不认识选项 %2</source>
        <translation>%1 にオプション %2 はありません</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 缺少参数</source>
        <translation>%1 の引数が足りません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 的参数太多：%2</source>
        <translation>%1 の引数が多すぎます：%2</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>未知的命令 %1</source>
        <translation>不明なコマンド %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>是不是要用 %1？</source>
        <translation>%1 のことですか？</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>用 vintari --help 查看所有命令。</source>
        <translation>すべてのコマンドは vintari --help で確認できます。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>这个程序不能执行 %1</source>
        <translation>このプログラムでは %1 を実行できません</translation>
    </message>
    <message>
        <location filename="../src/entry/commands.cpp" line="+41"/>
        <source>名称 &quot;关键词 …&quot;</source>
        <translation>名前 &quot;キーワード …&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>替换网址的关键词</source>
        <translation>リンクのキーワードを置き換えます</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重新应用所有启动入口的搜索名，清除残留</source>
        <translation>すべてのランチャーの検索名を適用し直し、残りを片付けます</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>列出所有网址（名称、网址、关键词以制表符分隔；--json 按资料库的格式）</source>
        <translation>すべてのリンクを一覧表示します（名前、URL、キーワードをタブ区切りで。--json はライブラリの形式）</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>名称 网址 [图标] [-k &quot;关键词 …&quot;] [--window 浏览器 [--isolated]]</source>
        <translation>名前 URL [アイコン] [-k &quot;キーワード …&quot;] [--window ブラウザ [--isolated]]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>添加或更新网址并生成启动入口；图标: 图片文件直接使用，src:文件 与网站图标比大小；--window 在浏览器自己的窗口里打开（default 回到标签页），--isolated 用独立的配置</source>
        <translation>リンクを追加または更新してランチャーを作ります。アイコン：画像ファイルはそのまま使い、src:ファイル はサイトのアイコンと大きさを比べます。--window はブラウザの専用ウィンドウで開き（default でタブに戻す）、--isolated は専用のプロファイルを使います</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>名称 …</source>
        <translation>名前 …</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除网址（可以一次删几个），启动入口移到回收站</source>
        <translation>リンクを削除します（一度に複数可）。ランチャーはゴミ箱へ移ります</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>列出本机浏览器的书签来源（浏览器、配置文件名、文件夹，以制表符分隔），以及能开独立窗口的浏览器（window、--window 用的名字、名称、可用的配置）</source>
        <translation>このホームにあるブラウザのブックマークの元を一覧表示（ブラウザ、プロファイル名、フォルダーをタブ区切り）し、続いて専用ウィンドウを開けるブラウザ（window、--window に渡す名前、名称、使えるプロファイル）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件或配置文件夹 [--folder 文件夹] [-k &quot;关键词 …&quot;]</source>
        <translation>ファイル|プロファイルフォルダー [--folder フォルダー] [-k &quot;キーワード …&quot;]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>把浏览器书签（导出的 HTML、Chromium 的 Bookmarks、Firefox 的 places.sqlite，或 --browsers 列出的文件夹）都生成启动入口</source>
        <translation>ブラウザのブックマーク（書き出した HTML、Chromium の Bookmarks、Firefox の places.sqlite、または --browsers が示すフォルダー）からランチャーを作成</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除上一次 --import-bookmarks 添加的网址（只删那些）</source>
        <translation>直前の --import-bookmarks で追加したリンクを削除します（それだけを）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>把所有网址写成浏览器能导入的书签文件</source>
        <translation>すべてのリンクをブラウザーが読み込めるブックマーク ファイルに書き出します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>路径</source>
        <translation>パス</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>把 Vintari 自己的图标写成 PNG</source>
        <translation>Vintari 自身のアイコンを PNG に書き出します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>显示本帮助</source>
        <translation>このヘルプを表示します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>显示版本</source>
        <translation>バージョンを表示します</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>用法: vintari %1</source>
        <translation>使い方: vintari %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>用法: vintari [命令]</source>
        <translation>使い方: vintari [コマンド]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>没有命令时打开窗口。</source>
        <translation>コマンドがなければウィンドウを開きます。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>退出状态: 0 成功，1 失败（找不到网址、生成或保存失败），2 用法错误。</source>
        <translation>終了ステータス: 0 成功、1 失敗（リンクがない、作成や保存に失敗）、2 使い方の誤り。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>环境变量: QUENMOOR_HOME 改变所有文件的位置，VTX_UPDATE_URL 改变更新清单的地址。</source>
        <translation>環境変数: QUENMOOR_HOME はすべてのファイルの場所を、VTX_UPDATE_URL は更新マニフェストのアドレスを変えます。</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <location filename="../src/ui/dialogs.cpp" line="+227"/>
        <source>xdg-open 结束时的状态是 %1</source>
        <translation>xdg-open が状態 %1 で終了しました</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>找不到 xdg-open（在 xdg-utils 里）</source>
        <translation>xdg-open が見つかりません（xdg-utils に含まれています）</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <location filename="../src/failure/failure_text.cpp" line="-37"/>
        <source>磁盘空间不足</source>
        <translation>ディスクの空き容量がありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>超出磁盘配额</source>
        <translation>ディスク クォータを超えました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>没有权限</source>
        <translation>アクセス権がありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件系统是只读的</source>
        <translation>ファイル システムが読み取り専用です</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件不存在</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>文件已存在</source>
        <translation>ファイルはすでに存在します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>路径中有一项不是文件夹</source>
        <translation>パスの一部がフォルダーではありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>这是一个文件夹</source>
        <translation>これはフォルダーです</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>输入输出错误</source>
        <translation>入出力エラー</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>找不到服务器</source>
        <translation>サーバーが見つかりません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法连接服务器</source>
        <translation>サーバーに接続できません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器响应超时</source>
        <translation>サーバーの応答がタイムアウトしました</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>重定向次数太多</source>
        <translation>リダイレクトが多すぎます</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法建立安全连接</source>
        <translation>安全な接続を確立できません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>只支持 http 和 https 地址</source>
        <translation>http と https のアドレスのみ対応しています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法加载网络库</source>
        <translation>ネットワーク ライブラリを読み込めません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网络错误（%1）</source>
        <translation>ネットワーク エラー（%1）</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>第 %1 字节处不是有效的 JSON</source>
        <translation>%1 バイト目が正しい JSON ではありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不是网址列表</source>
        <translation>リンクの一覧ではありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>第 %1 个网址的记录有误</source>
        <translation>%1 番目のリンクの記録が正しくありません</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>不是应用程序包</source>
        <translation>アプリケーションバンドルではありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>应用程序包的文件与签名不符</source>
        <translation>バンドルのファイルが署名と一致しません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不是更新清单</source>
        <translation>更新マニフェストではありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片无法解码</source>
        <translation>画像をデコードできません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片没有大小</source>
        <translation>画像にサイズがありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>图标不是 %1×%1 像素</source>
        <translation>アイコンが %1×%1 ピクセルではありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图标集里没有图片</source>
        <translation>アイコンセットに画像がありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG 引用了外部实体</source>
        <translation>SVG が外部エンティティを参照しています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG 的元素超过 %1 个</source>
        <translation>SVG の要素が %1 個を超えています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG 的属性超过 %1 个</source>
        <translation>SVG の属性が %1 個を超えています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG 中一个元素的属性超过 %1 个</source>
        <translation>SVG のある要素の属性が %1 個を超えています</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+39"/>
        <source>无法读取</source>
        <translation>読み取れません</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>%1：%2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>资料库正被另一个程序使用：</source>
        <translation>ライブラリは別のプログラムが使用中です：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器回答 HTTP %1</source>
        <translation>サーバーの応答は HTTP %1 でした</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>超过 %1 字节的上限</source>
        <translation>上限の %1 バイトを超えています</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 失败：状态 %2</source>
        <translation>%1 が失敗しました：状態 %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 失败：“%2”</source>
        <translation>%1 が失敗しました:「%2」</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“%1”</source>
        <translation>「%1」</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>；另外，</source>
        <translation>。また、</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>嵌套超过 %1 层</source>
        <translation>%1 階層を超えて入れ子になっています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>没有安装浏览器 %1</source>
        <translation>ブラウザ %1 はインストールされていません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不是普通文件</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已经存在</source>
        <translation>すでに存在します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已经不在了</source>
        <translation>もうありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法写入</source>
        <translation>書き込めません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法复制</source>
        <translation>コピーできません</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 的参数不对</source>
        <translation>%1 に渡した引数が正しくありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 无法读取</source>
        <translation>%1 を読み取れません</translation>
    </message>
    <message>
        <location line="-46"/>
        <source>不是支持的图片格式</source>
        <translation>対応していない画像形式です</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>不是拼音词典</source>
        <translation>ピンイン辞書ではありません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>拼音词典的格式太旧，需要重新安装</source>
        <translation>ピンイン辞書の形式が古いため、再インストールが必要です</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>拼音词典已损坏</source>
        <translation>ピンイン辞書が壊れています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不是属性列表</source>
        <translation>プロパティ リストではありません</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <location filename="../src/ui/dialogs.cpp" line="-105"/>
        <source>选择图片</source>
        <translation>画像を選択</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片</source>
        <translation>画像</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+33"/>
        <source>从浏览器书签导入</source>
        <translation>ブラウザーのブックマークを読み込む</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+10"/>
        <source>书签文件</source>
        <translation>ブックマークファイル</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>所有文件</source>
        <translation>すべてのファイル</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>导出为书签文件</source>
        <translation>ブックマークファイルに書き出す</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>选择文件…</source>
        <translation>ファイルを選択…</translation>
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
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+3"/>
        <source>正在检查更新…</source>
        <translation>アップデートを確認中…</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>正在完成未结束的保存，完成后退出…</source>
        <translation>保存中の処理を終えてから終了します…</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <location filename="../src/failure/failure_text.cpp" line="+50"/>
        <source>图标生成失败</source>
        <translation>アイコンを作成できませんでした</translation>
    </message>
    <message>
        <location filename="../src/launcher/launcher_naming.cpp" line="+23"/>
        <source>未命名</source>
        <translation>無題</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <location filename="../src/ui/kitelane_app.cpp" line="-32"/>
        <location filename="../src/ui/main_menus.cpp" line="+81"/>
        <source>检查更新(&amp;C)…</source>
        <translation>アップデートを確認(&amp;C)…</translation>
    </message>
    <message>
        <location filename="../src/ui/main_menus.cpp" line="-53"/>
        <source>添加网址(&amp;N)…</source>
        <translation>リンクを追加(&amp;N)…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从浏览器书签导入(&amp;I)…</source>
        <translation>ブラウザのブックマークを読み込む(&amp;I)…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>导出为书签文件(&amp;E)…</source>
        <translation>ブックマークファイルに書き出す(&amp;E)…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>退出(&amp;Q)</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+19"/>
        <source>撤销删除(&amp;U)</source>
        <translation>削除を元に戻す(&amp;U)</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>粘贴网址(&amp;P)</source>
        <translation>リンクを貼り付け(&amp;P)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>查找(&amp;F)</source>
        <translation>検索(&amp;F)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>编辑网址(&amp;E)…</source>
        <translation>リンクを編集(&amp;E)…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除网址(&amp;D)…</source>
        <translation>リンクを削除(&amp;D)…</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>撤销导入 %1 个网址(&amp;U)</source>
        <translation>%1 件のインポートを取り消す(&amp;U)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>撤销删除「%1」(&amp;U)</source>
        <translation>「%1」の削除を元に戻す(&amp;U)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>撤销删除 %1 个网址(&amp;U)</source>
        <translation>%1 件のリンクの削除を取り消す(&amp;U)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>文件(&amp;F)</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>编辑(&amp;E)</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>查看(&amp;V)</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>打开启动入口所在的文件夹(&amp;O)</source>
        <translation>ランチャーのフォルダーを開く(&amp;O)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>帮助(&amp;H)</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>键盘快捷键(&amp;K)</source>
        <translation>キーボードショートカット(&amp;K)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>关于 Vintari(&amp;A)</source>
        <translation>Vintari について(&amp;A)</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <location filename="../src/failure/failure_text.cpp" line="-8"/>
        <source>已经有同名的网址了</source>
        <translation>同じ名前のリンクがすでにあります</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>请填写名称</source>
        <translation>名前を入力してください</translation>
    </message>
</context>
<context>
    <name>vintari::AboutDialog</name>
    <message>
        <location filename="../src/ui/about_dialog.cpp" line="-36"/>
        <source>关于 Vintari</source>
        <translation>Vintari について</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>把网站变成桌面上的应用：按 Super 键，输入名称，回车即可打开。</source>
        <translation>Web サイトをデスクトップのアプリに：Super キーを押して名前を入力し、Return キーで開きます。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MIT 许可证；附带的拼音数据（@pinyin-pro/data）为 ISC 许可证。</source>
        <translation>MIT ライセンス。同梱のピンインデータ（@pinyin-pro/data）は ISC ライセンスです。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>主页：</source>
        <translation>ホームページ：</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>启动入口所在的文件夹：</source>
        <translation>ランチャーのフォルダー：</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>打开启动入口文件夹(&amp;O)</source>
        <translation>ランチャーのフォルダーを開く(&amp;O)</translation>
    </message>
</context>
<context>
    <name>vintari::BookmarkImportDialog</name>
    <message>
        <location filename="../src/ui/bookmark_import_dialog.cpp" line="+55"/>
        <source>从浏览器书签导入</source>
        <translation>ブラウザーのブックマークを読み込む</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+3"/>
        <source>搜索书签</source>
        <translation>ブックマークを検索</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>全选(&amp;A)</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>选中所有显示的书签</source>
        <translation>表示中のブックマークをすべて選択</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>全不选(&amp;N)</source>
        <translation>選択解除(&amp;N)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>取消(&amp;C)</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>导入(&amp;I)</source>
        <translation>インポート(&amp;I)</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>名称</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>网址</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <location line="+209"/>
        <source>完成(&amp;D)</source>
        <translation>完了(&amp;D)</translation>
    </message>
    <message>
        <location line="-277"/>
        <source>按名称、拼音或网址筛选；Esc 先清除搜索</source>
        <translation>名前、ピンイン、アドレスで絞り込みます。Esc でまず検索を消去</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>清除搜索</source>
        <translation>検索をクリア</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>选择情况</source>
        <translation>選択状況</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>导入进度</source>
        <translation>読み込みの進行状況</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>书签</source>
        <translation>ブックマーク</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>没有书签符合「%1」</source>
        <translation>「%1」に一致するブックマークはありません</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>共 %1 个书签可以导入，还没有选择</source>
        <translation>インポートできるブックマークは %1 件、まだ選ばれていません</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>已选 %1 个书签，其中 %2 个会跳过</source>
        <translation>%1 件のブックマークを選択（うち %2 件はスキップ）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>；%1 个选中的被搜索隐藏，也会导入</source>
        <translation>。選択した %1 件は検索で隠れていますが、読み込まれます</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>正在导入 0/%1…</source>
        <translation>読み込み中 0/%1…</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>✓ 已添加</source>
        <translation>✓ 追加しました</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>正在导入 %1/%2：%3</source>
        <translation>読み込み中 %1/%2：%3</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>（%1）</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>添加 %1，跳过 %2，失败 %3</source>
        <translation>追加 %1、スキップ %2、失敗 %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>，%1 个因取消没有导入</source>
        <translation>、キャンセルで %1 件は読み込まれませんでした</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>正在停止，已开始的会做完…</source>
        <translation>停止中です。開始済みの処理は最後まで行います…</translation>
    </message>
</context>
<context>
    <name>vintari::ContentView</name>
    <message>
        <location filename="../src/ui/content_view.cpp" line="+80"/>
        <source>按 Super 键（或桌面的搜索），输入名称（或开头几个字母）回车即可打开</source>
        <translation>Super&#xa0;キー（またはデスクトップの検索）を押し、名前（または最初の数文字）を入力して Return&#xa0;キーで開きます</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>打开目录</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>在文件管理器里打开启动入口所在的文件夹</source>
        <translation>ランチャーのフォルダーをファイルマネージャーで開きます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>添加</source>
        <translation>追加</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>添加网址</source>
        <translation>リンクを追加</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新建一个网址和它的启动入口（Ctrl+N），也可以粘贴或拖入网址</source>
        <translation>リンクとランチャーを作成します（Ctrl+N）。アドレスを貼り付けたりドロップしたりもできます</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>清除搜索</source>
        <translation>検索をクリア</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索名称、拼音、关键词或网址（Ctrl+F）</source>
        <translation>名前・ピンイン・キーワード・アドレスで検索（Ctrl+F）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索网址</source>
        <translation>リンクを検索</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>按名称、拼音（全拼或首字母）、关键词或网址筛选列表；Esc 清除</source>
        <translation>名前、ピンイン（全体または頭文字）、キーワード、アドレスで一覧を絞り込みます。Esc で消去</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>查看…</source>
        <translation>詳細…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>显示新版本的说明和下载</source>
        <translation>新しいバージョンの説明とダウンロードを表示します</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>还没有网址，点右上角「添加」</source>
        <translation>まだリンクがありません。右上の「追加」をクリックしてください</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>也可以把网址粘贴（Ctrl+V）或从浏览器拖到这里</source>
        <translation>アドレスを貼り付ける（Ctrl+V）か、ブラウザからここへドラッグすることもできます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从浏览器书签导入…</source>
        <translation>ブラウザーのブックマークを読み込む…</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>网址列表</source>
        <translation>リンクの一覧</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>回车打开，F2 编辑，Delete 删除；Tab 走到行里的按钮</source>
        <translation>Return で開く、F2 で編集、Delete で削除。Tab で行のボタンへ移動</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>正在生成启动入口</source>
        <translation>ランチャーを作成中</translation>
    </message>
    <message>
        <location line="+119"/>
        <source>打开</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>编辑…</source>
        <translation>編集…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>复制网址</source>
        <translation>アドレスをコピー</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>打开启动入口所在的文件夹</source>
        <translation>ランチャーのフォルダーを開く</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>删除…</source>
        <translation>削除…</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>「%1」没有打开</source>
        <translation>「%1」を開けませんでした</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>没有程序接手这个网址：%1</source>
        <translation>このアドレスを開くプログラムがありません：%1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>启动入口的文件夹没有打开</source>
        <translation>ランチャーのフォルダーを開けませんでした</translation>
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
        <translation>ブックマークを読み込めません</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>这个文件里没有书签</source>
        <translation>このファイルにはブックマークがありません</translation>
    </message>
    <message>
        <location filename="../src/ui/content_view_arrivals.cpp" line="+24"/>
        <source>没有网址可以粘贴</source>
        <translation>貼り付けるリンクがありません</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>复制一个网址（或浏览器地址栏里的地址），再按 Ctrl+V。</source>
        <translation>Web アドレス（またはブラウザのアドレスバーのアドレス）をコピーしてから Ctrl+V を押してください。</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>没能打开这个网页（%1），名称先取自网址</source>
        <translation>このページを開けませんでした（%1）。名前はひとまずアドレスから付けました</translation>
    </message>
    <message>
        <location filename="../src/ui/bookmark_workflows.cpp" line="+26"/>
        <source>导出失败</source>
        <translation>書き出しに失敗しました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已导出</source>
        <translation>書き出しました</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>已把 %1 个网址写入 %2</source>
        <translation>%1 件のリンクを %2 に書き出しました</translation>
    </message>
    <message>
        <location filename="../src/ui/content_view.cpp" line="-70"/>
        <source>没有找到「%1」</source>
        <translation>「%1」は見つかりませんでした</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>新版本 %1 可用</source>
        <translation>新しいバージョン %1 があります</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>删除「%1」？</source>
        <translation>「%1」を削除しますか？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>启动入口会移到回收站。</source>
        <translation>ランチャーはゴミ箱に移動されます。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>「%1」</source>
        <translation>「%1」</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除 %1 个网址？</source>
        <translation>%1 件のリンクを削除しますか？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 等的启动入口会移到回收站。</source>
        <translation>%1 などのランチャーはゴミ箱へ移ります。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 的启动入口会移到回收站。</source>
        <translation>%1 のランチャーはゴミ箱へ移ります。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>可以一次撤销。</source>
        <translation>一度の取り消しですべて戻せます。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>删除</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>出错了</source>
        <translation>エラーが発生しました</translation>
    </message>
</context>
<context>
    <name>vintari::EditModel</name>
    <message>
        <location filename="../src/ui/edit_model.cpp" line="+72"/>
        <source>请填写名称</source>
        <translation>名前を入力してください</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>已经有同名的网址了</source>
        <translation>同じ名前のリンクがすでにあります</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>网站图标太小（%1px），已用它的主色生成文字图标</source>
        <translation>サイトのアイコンが小さすぎるため（%1px）、その主な色で文字アイコンを作りました</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>没取到网站图标，已用文字图标</source>
        <translation>サイトのアイコンが見つからないため、文字アイコンを使います</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>没能打开网站（%1），先用文字图标</source>
        <translation>サイトを開けませんでした（%1）。ひとまず文字のアイコンを使います</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>没能读取这张图片：%1</source>
        <translation>この画像を読み込めませんでした：%1</translation>
    </message>
</context>
<context>
    <name>vintari::EditView</name>
    <message>
        <location filename="../src/ui/edit_view.cpp" line="+68"/>
        <source>编辑网址</source>
        <translation>リンクを編集</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>添加网址</source>
        <translation>リンクを追加</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>图标预览</source>
        <translation>アイコンのプレビュー</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>保存时自动获取</source>
        <translation>保存時に自動で取得</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>桌面搜索按这个名称找到它，如 Gmail</source>
        <translation>デスクトップの検索はこの名前で見つけます（例：Gmail）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>可选，空格分隔，如 txy tx</source>
        <translation>任意、スペース区切り（例：mail gm）</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <source>名称</source>
        <translation>名前</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+3"/>
        <source>网址</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+3"/>
        <source>关键词</source>
        <translation>キーワード</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>启动入口的名称；桌面搜索也认它的拼音全拼和首字母</source>
        <translation>ランチャーの名前。デスクトップの検索はピンインの全綴りと頭文字でも見つけます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>启动入口打开的网址；没写 https:// 时自动补上</source>
        <translation>ランチャーが開くアドレス。https:// を省くと自動で補います</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>可选：桌面搜索也按这些词找到它，用空格分开</source>
        <translation>任意：デスクトップの検索がこの語でも見つけます。スペースで区切ります</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>选择图片…</source>
        <translation>画像を選択…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>文字图标</source>
        <translation>文字アイコン</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+35"/>
        <source>打开方式</source>
        <translation>開き方</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>默认浏览器的标签页</source>
        <translation>既定のブラウザのタブ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 的独立窗口（用我的配置，保留登录）</source>
        <translation>%1 のウィンドウ（自分のプロファイル）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 的独立窗口（独立的配置）</source>
        <translation>%1 のウィンドウ（専用プロファイル）</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>原来在 %1 里打开，这个浏览器已经没有了；保存后在默认浏览器的标签页里打开。</source>
        <translation>%1 で開いていましたが、このブラウザはもうありません。保存すると既定のブラウザのタブで開きます。</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+81"/>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>已自动支持拼音：%1</source>
        <translation>ピンインで自動的に検索できます：%1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>获取中…</source>
        <translation>取得中…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>自动获取图标</source>
        <translation>サイトのアイコンを取得</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>正在保存…</source>
        <translation>保存中…</translation>
    </message>
</context>
<context>
    <name>vintari::LinkRowDelegate</name>
    <message>
        <location filename="../src/ui/link_row_delegate.cpp" line="+23"/>
        <source>打开</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>编辑</source>
        <translation>編集</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>vintari::Store</name>
    <message>
        <location filename="../src/ui/startup_jobs.cpp" line="+21"/>
        <source>没能把旧位置的这些文件搬过来，它们留在原处：
</source>
        <translation>次のファイルは以前の場所から移動できなかったため、そのまま残しました：
</translation>
    </message>
    <message>
        <location filename="../src/ui/store.cpp" line="+81"/>
        <source>资料库文件无法读取，已另存为 %1</source>
        <translation>ライブラリファイルを読み込めなかったため、%1 として保存しました</translation>
    </message>
    <message>
        <location filename="../src/ui/startup_jobs.cpp" line="+10"/>
        <source>没能更新这些启动入口的搜索名：
</source>
        <translation>次のランチャーの検索名を更新できませんでした：
</translation>
    </message>
    <message>
        <location filename="../src/ui/store.cpp" line="-24"/>
        <source>正在取回网站图标…</source>
        <translation>サイトのアイコンを取得しています…</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>资料库文件无法读取，已另存为 %1，并从备份 %2 恢复</source>
        <translation>ライブラリ ファイルを読み込めませんでした。%1 として保存し、バックアップ %2 から復元しました</translation>
    </message>
    <message>
        <location line="+100"/>
        <source>正在生成「%1」…</source>
        <translation>「%1」を作成中…</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>「%1」没能删除：%2</source>
        <translation>「%1」を削除できませんでした：%2</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>「%1」没能恢复：%2</source>
        <translation>「%1」を元に戻せませんでした：%2</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>资料库没能保存：%1</source>
        <translation>ライブラリを保存できませんでした：%1</translation>
    </message>
</context>
<context>
    <name>vintari::UndoBar</name>
    <message>
        <location filename="../src/ui/undo_bar.cpp" line="+24"/>
        <source>撤销</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>把刚删除的网址和它的启动入口放回原处（Ctrl+Z）</source>
        <translation>いま削除したリンクとそのランチャーを元の場所に戻します（Ctrl+Z）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>关闭</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>已导入 %1 个网址</source>
        <comment>bookmark import</comment>
        <translation>%1 件のリンクをインポートしました</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>已删除「%1」，启动入口在回收站</source>
        <translation>「%1」を削除しました。ランチャーはゴミ箱にあります</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已删除 %1 个网址，启动入口在回收站</source>
        <translation>%1 件のリンクを削除しました。ランチャーはゴミ箱にあります</translation>
    </message>
</context>
<context>
    <name>vintari::Updater</name>
    <message>
        <location filename="../src/ui/updater.cpp" line="+68"/>
        <location line="+26"/>
        <source>检查更新失败</source>
        <translation>アップデートを確認できませんでした</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>更新地址不对：%1</source>
        <translation>アップデートのアドレスが正しくありません：%1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>暂时无法获取最新版本信息，请稍后再试。</source>
        <translation>しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>已是最新版本</source>
        <extracomment>The product&apos;s name as the update texts show it, followed by its version.</extracomment>
        <translation>最新バージョンです</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Vintari %1</source>
        <translation>Quenmoor %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>新版本 %1 可用</source>
        <translation>新しいバージョン %1 があります</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>当前版本 %1</source>
        <translation>現在のバージョン %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>下载更新</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>跳过此版本</source>
        <translation>このバージョンをスキップ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>稍后</source>
        <translation>後で</translation>
    </message>
</context>
</TS>
