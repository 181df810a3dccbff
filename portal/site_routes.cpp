/*
 * Registers the portal's HTTP routes on a cpp-httplib server. It serves generated HTML for the
 * home page, the two list frames, the player and a game's info page, a fixed "ok" reply, and a
 * version file or a redirect in its place. Anything else is served as a file from the site folder.
 * Every list or game route reads its manifest again on each request and builds pages with the
 * request's host, so links point back at this server. Settings are copied into the handlers, so
 * the SiteSettings passed in need not outlive the call.
 */
#include "site_routes.h"

#include "game_manifest.h"
#include "request_host.h"
#include "site_pages.h"

#include <fstream>
#include <sstream>

namespace {

const char kHtml[] = "text/html; charset=utf-8";
const char kText[] = "text/plain; charset=utf-8";
// No exit recommendation, no ad window, version 1.0.
const char kDefaultVersionFile[] = "0====0====1.0";

bool readWholeFile(const std::string &path, std::string &out)
{
    // Binary mode hands the bytes back unchanged, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    // Streaming the whole buffer reads the file to its end in one step.
    bytes << in.rdbuf();
    out = bytes.str();
    return true;
}

// "flash.htm?" + address: the address is everything after the first "?", unchanged.
std::string rawQuery(const httplib::Request &request)
{
    const std::size_t mark = request.target.find('?');
    return mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
}

bool isWebAddress(const std::string &address)
{
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

void replyPage(httplib::Response &response, int status, const std::string &page)
{
    response.status = status;
    response.set_content(page, kHtml);
}

} // namespace

void addSiteRoutes(httplib::Server &server, const SiteSettings &settings)
{
    // Read at every request, so games added while the server runs show up.
    const std::string manifest = settings.siteDir + "/games/games.txt";

    // Lambdas capture the path by value, since they run long after this function returns.
    server.Get("/", [manifest](const httplib::Request &request, httplib::Response &response) {
        replyPage(response, 200, homePage(readManifest(manifest), requestHost(request)));
    });
    // The real-content corpus, when the build laid it out under games/corpus/.
    const std::string corpusManifest = settings.siteDir + "/games/corpus/games.txt";
    server.Get("/corpus.html", [corpusManifest](const httplib::Request &request, httplib::Response &response) {
        replyPage(response, 200, framePage(readManifest(corpusManifest), requestHost(request)));
    });
    server.Get("/velomain.html", [manifest](const httplib::Request &request, httplib::Response &response) {
        replyPage(response, 200, framePage(readManifest(manifest), requestHost(request)));
    });

    // The query is taken as one raw address rather than as named parameters.
    server.Get("/flash.htm", [](const httplib::Request &request, httplib::Response &response) {
        const std::string address = rawQuery(request);
        // Only a web address may become the embedded file: anything else (javascript:,
        // file:, a bare word) is refused rather than put into the page.
        if (!isWebAddress(address))
            return replyPage(response, 400, messagePage("在线游戏", "无法播放这个游戏地址。"));
        replyPage(response, 200, playerPage("在线游戏", address));
    });

    server.Get("/app/app.asp", [manifest](const httplib::Request &request, httplib::Response &response) {
        const std::vector<GameEntry> games = readManifest(manifest);
        // This route matches the "id" parameter by key, while the info route matches it by id.
        const GameEntry *game = findByKey(games, request.get_param_value("id"));
        if (!game)
            return replyPage(response, 404, messagePage("在线游戏", "没有找到这个游戏。"));
        // The address is relative to the site, so the player's movie is fetched through the mount
        // point set up at the end.
        replyPage(response, 200, playerPage(game->name, "/games/" + game->file));
    });

    server.Get("/app/flash_info.asp", [manifest](const httplib::Request &request, httplib::Response &response) {
        const std::vector<GameEntry> games = readManifest(manifest);
        const GameEntry *game = findById(games, request.get_param_value("id"));
        if (!game)
            return replyPage(response, 404, messagePage("游戏介绍", "暂无这个游戏的介绍。"));
        replyPage(response, 200, infoPage(*game));
    });

    // Replies "ok" whatever the request holds.
    server.Get("/tj/tj.asp", [](const httplib::Request &, httplib::Response &response) {
        response.set_content("ok", kText);
    });

    // Copied into locals so the lambda captures the strings themselves, not a reference into
    // settings.
    const std::string versionFile = settings.versionFile;
    const std::string versionRedirect = settings.versionRedirect;
    server.Get("/lib/wen.txt", [versionFile, versionRedirect](const httplib::Request &request,
                                                              httplib::Response &response) {
        // A configured redirect wins over the file, and it is built from the request's host so the
        // client stays on this server.
        if (!versionRedirect.empty())
            return response.set_redirect("http://" + requestHost(request) + versionRedirect, 302);
        std::string text = kDefaultVersionFile;
        // With no file configured the default text is served, but a configured file that cannot be
        // opened gives 404, not the default.
        if (!versionFile.empty() && !readWholeFile(versionFile, text)) {
            response.status = 404;
            return response.set_content("no version file", kText);
        }
        response.set_content(text, kText);
    });

    // These mappings apply to files served from the mount point, so .swf movies reach the player
    // with the Flash type.
    server.set_file_extension_and_mimetype_mapping("swf", "application/x-shockwave-flash");
    server.set_file_extension_and_mimetype_mapping("html", kHtml);
    // Mounts the whole site folder at "/", so the folder's files are reachable by their paths.
    server.set_mount_point("/", settings.siteDir);
}
