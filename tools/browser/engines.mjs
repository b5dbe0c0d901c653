// The two other engines that phones' browsers use, driven alike for the cross-engine suite:
// Firefox ESR through puppeteer-core over WebDriver BiDi (headless), and WebKitGTK's MiniBrowser
// through WebKitWebDriver and selenium-webdriver (it has no headless mode: it needs a display).
// Each opens a page of its own in a browser of its own, in `language`, at `width` × `height`.
import {spawn} from 'node:child_process';
import {createServer} from 'node:net';
import puppeteer from 'puppeteer-core';
import {Builder} from 'selenium-webdriver';

const MINI_BROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// What a suite asks of a page, whichever engine shows it. `script` is the body of a function
// that returns a value; `until` waits until such a body returns something true.
class Session {
  constructor(run, actions) { Object.assign(this, actions); this.run = run; }
  async until(script, timeout = 30000) {
    const end = Date.now() + timeout;
    while (!(await this.run(script))) {
      if (Date.now() > end) throw new Error(`timed out waiting until: ${script}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

// Firefox takes `prefs` beside the language, as a user's about:config would hold them.
export async function openInFirefox(url, {language, width, height, prefs = {}}) {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: true,
    protocol: 'webDriverBiDi', timeout: 60000, extraPrefsFirefox: {'intl.accept_languages': language, ...prefs},
  });
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.setViewport({width, height});
  await page.goto(url);
  return new Session((script) => page.evaluate(`(() => { ${script} })()`), {
    engine: 'Firefox',
    type: (id, text) => page.type(`#${id}`, text),
    click: (selector) => page.click(selector),
    reload: () => page.reload(),
    errors: async () => errors,
    close: () => browser.close(),
  });
}

// A port of 127.0.0.1 that nothing listens on now, for a server the caller starts.
export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer().listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    }).on('error', reject);
  });
}

// WebKitWebDriver gives the browser its own locale, so each language has a driver of its own. The
// page's console is not reachable through it: errors are collected in the page from its start on.
export async function openInWebKit(url, {language, width, height}) {
  const port = await freePort();
  const locale = `${language.replace('-', '_')}.UTF-8`;
  const server = spawn(process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver', [`--port=${port}`],
      {env: {...process.env, LANG: locale, LC_ALL: '', LANGUAGE: ''}, stdio: 'ignore'});
  let driver;
  try {
    for (let tries = 0; !driver; tries++) {
      try {
        driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
          browserName: 'MiniBrowser', 'webkitgtk:browserOptions': {binary: MINI_BROWSER, args: ['--automation']},
        }).build();
      } catch (error) {
        if (tries > 50) throw error;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    await driver.manage().window().setRect({width, height});
    await driver.get(url);
  } catch (error) {
    server.kill();
    throw error;
  }
  const collect = `if (!window.seenErrors) {
      window.seenErrors = [];
      addEventListener('error', (event) => window.seenErrors.push(String(event.message)));
      const report = console.error.bind(console);
      console.error = (...parts) => { window.seenErrors.push(parts.join(' ')); report(...parts); };
    }`;
  await driver.executeScript(collect);
  return new Session((script) => driver.executeScript(script), {
    engine: 'WebKit',
    type: async (id, text) => (await driver.findElement({id})).sendKeys(text),
    click: async (selector) => (await driver.findElement({css: selector})).click(),
    reload: async () => { await driver.navigate().refresh(); await driver.executeScript(collect); },
    errors: () => driver.executeScript('return window.seenErrors || []'),
    close: async () => { try { await driver.quit(); } finally { server.kill(); } },
  });
}
