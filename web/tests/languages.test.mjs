// The page speaks the player's language: the browser's, unless the player
// chose one in the settings or the address asks for one, from the loading
// text on.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { PHONE, openPage, withSiteAndBrowser } from './browser.mjs';

const START_TIMEOUT_MS = 90_000;
const WAIT_MS = 60_000;

const shared = withSiteAndBrowser('index.html');

const CASES = [
  { locale: 'de-DE', expected: 'de', loading: /^(Lädt|Startet)/ },
  { locale: 'pt-BR', expected: 'pt-BR', loading: /^(Carregando|Iniciando)/ },
  { locale: 'de-DE', kept: 'es', expected: 'es', loading: /^(Cargando|Iniciando)/ },
  { locale: 'fr-FR', query: '?lang=pseudo', expected: 'pseudo', loading: /^(Chargement|Démarrage)/ },
];

describe('languages in the browser', () => {
  test('the browser language, a kept choice and ?lang= each pick the language', async () => {
    for (const c of CASES) {
      const context = await shared.browser.newContext({ ...PHONE, locale: c.locale });
      try {
        if (c.kept) {
          await context.addInitScript((code) => window.localStorage.setItem('Language', code), c.kept);
        }
        const { page, problems } = await openPage(context, shared.site.url + (c.query ?? ''), { waitForFirstFrame: false });
        const loading = await page.locator('#status-text').textContent();
        await page.waitForFunction(() => window.plomaState?.()?.language !== undefined, null, { timeout: START_TIMEOUT_MS });
        const state = await page.evaluate(() => window.plomaState());
        const pageLanguage = await page.evaluate(() => document.documentElement.lang);
        assert.equal(state.language, c.expected, `${c.locale} ${c.kept ?? ''} ${c.query ?? ''}`);
        // The pseudo language is the game's own; the loading page has the browser's.
        assert.match(loading, c.loading, `loading text for ${c.locale}`);
        assert.equal(pageLanguage, c.expected === 'pseudo' ? c.locale.slice(0, 2) : c.expected);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
  }, { timeout: CASES.length * (START_TIMEOUT_MS + WAIT_MS) });
});
